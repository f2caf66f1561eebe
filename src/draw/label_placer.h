#pragma once
// Labels are placed, never just put: each is tried at a few places round what
// it labels, in order of preference, and takes the first one where it covers
// no text, line or symbol already on the picture; where none is free it moves
// farther out with a thin leader line back to what it labels, and where even
// that finds no room it is left out and counted, never drawn over something.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "draw/obstacles.h"
#include "draw/shapes.h"

// A place a label may take: its box stands beyond `at` on the side `side`,
// whose components run from -1 to 1: (1, 0) right of `at` and centred on its
// height, (0, -1) above it and centred, (1, -1) above and to the right.
struct LabelPlace {
  PicturePoint at;
  Vec side;
};

// A label and the places it may take, in order of preference: first its own
// few `places`, then those beside a segment, then those round a point, near
// and a little farther (each when given). The places beside and round are
// made only when the label is placed, so that a frame of many labels does
// not hold them all.
struct Label {
  struct Beside {
    PicturePoint a;
    PicturePoint b;
    Vec side;
    double gap = 0;
  };
  struct Around {
    PicturePoint point;
    double gap = 0;
  };
  TextShape text;  // its text, size, colour and weight
  std::vector<LabelPlace> places;
  std::optional<Beside> beside;
  std::optional<Around> around;
  PicturePoint subject;      // what it labels, where a leader line starts
  double subjectRadius = 0;  // the leader line starts this far out
  // A label that stands for several (one for a run of equal loads): where it
  // finds no place near what it labels, these are placed instead.
  std::vector<Label> parts;
};

// How many obstacles one label may look at in all its places: far more than
// a label needs anywhere a label can stand, and a bound on the time of one
// that cannot, in a picture too dense for the largest page; and how many long
// obstacles it may pass by on the way (in the coarse cells they stand in,
// not near the places it tries): a pass is a glance at a box, much cheaper
// than a look, and so many that even the labels of a frame of members
// joining random nodes across the page never run out of them.
inline constexpr LookBudget kLabelLookBudget{1000, 64000};

// The places round a point, `gap` pixels clear of it: above right first,
// then right, above, below right, below, left, above left, below left.
std::array<LabelPlace, 8> PlacesAround(PicturePoint point, double gap);
// The places beside the segment `a`–`b`, `gap` pixels clear of it: at its
// middle on the side `side` (a unit vector across it), then on the other
// side, then at a third and two thirds of its length and nearer its ends;
// then the same a little farther out.
std::array<LabelPlace, 20> PlacesBeside(PicturePoint a, PicturePoint b, Vec side, double gap);

// The box a text of `text` takes at `place`.
Bounds BoxAt(const TextShape& text, const LabelPlace& place);

class LabelPlacer {
 public:
  explicit LabelPlacer(Obstacles& obstacles) : obstacles_(obstacles) {}

  // Places `label`; its text (and its leader line, if any) go to `out` and
  // among the obstacles. False when it found no room.
  bool Place(const Label& label, const ShapeSink& out);
  int leftOut() const { return leftOut_; }

 private:
  bool Fits(const Bounds& box);
  bool PlaceAtFirstFree(const Label& label, std::span<const LabelPlace> places, const ShapeSink& out);
  void Take(const TextShape& text, const Bounds& box, const ShapeSink& out);
  bool PlaceWithLeader(const Label& label, const ShapeSink& out);

  Obstacles& obstacles_;
  LookBudget budget_;  // of the label being placed: how many more obstacles it may look at
  int leftOut_ = 0;
};
