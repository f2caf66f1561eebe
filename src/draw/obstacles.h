#pragma once
// What already stands on the picture, for the placer to keep labels clear of:
// every line and path edge as a segment, every dot, arrow point and text as a
// box, found again through a grid of cells so that a look costs the same
// however large the picture is. An obstacle is held once and each cell it
// meets points to it; a long one (a member across the page) goes into the
// cells of a coarser grid.
#include <array>
#include <cstdint>
#include <deque>

#include "draw/cell_grid.h"
#include "draw/shapes.h"

// What a label may still spend on looks for a free place.
struct LookBudget {
  long looks = 0;
  long passes = 0;
  bool spent() const { return looks < 0 || passes < 0; }
};

class Obstacles {
 public:
  // A segment `halfWidth` pixels wide on each side.
  void AddSegment(PicturePoint from, PicturePoint to, double halfWidth);
  void AddBox(const Bounds& box);
  // A text's box: what a leader line must not strike.
  void AddTextBox(const Bounds& box);
  // A shape by what it covers: lines and path edges as segments, a circle
  // and a small filled path (an arrow's point, a support's triangle) as
  // their boxes, a text as a text's box.
  void Add(const Shape& shape);
  void Add(const Shapes& shapes);

  // Nothing stands in `box`: no box overlaps it, no segment crosses it.
  // Each obstacle met in the 32 px cells under `box` costs a look from
  // `budget`, a long one in a coarser cell that passes by those cells a
  // pass; once either is spent the answer is no, so that a look into a
  // crowded part of a picture too dense for its page costs a bounded time.
  bool IsFree(const Bounds& box, LookBudget& budget) const;
  // The segment crosses no text's box (a leader line must not strike a text).
  bool SegmentMissesBoxes(PicturePoint from, PicturePoint to, LookBudget& budget) const;

 private:
  enum class Kind : unsigned char { segment, box, text };
  struct Obstacle {
    float ax, ay, bx, by;  // a segment's ends, or a box's corners
    float halfWidth;
    Kind kind;
  };
  void AddBoxOf(const Bounds& box, Kind kind);
  void Insert(const Obstacle& obstacle, const Bounds& reach);
  // Whether the obstacle comes into `cells` (the fine cells under a look,
  // as one box), as it would go into one of them if it were short.
  static bool Meets(const Obstacle& obstacle, const Bounds& cells);
  template <class Visit>
  bool AnyIn(const Bounds& area, LookBudget& budget, Visit hits) const;

  std::deque<Obstacle> obstacles_;
  // Grids of cells 8 times larger each: an obstacle goes into the first
  // whose cells are as large as it is, so that it meets a few cells however
  // long it is.
  std::array<CellGrid, 3> grids_{CellGrid(32), CellGrid(256), CellGrid(2048)};
  mutable std::deque<std::uint32_t> seen_;  // the look each obstacle was last met in
  mutable std::uint32_t look_ = 0;
};

// Whether the segment from `a` to `b`, widened by `halfWidth`, crosses `box`.
bool SegmentCrossesBox(PicturePoint a, PicturePoint b, double halfWidth, const Bounds& box);
