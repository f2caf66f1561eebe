#pragma once
// What already stands on the picture, for the placer to keep labels clear of:
// every line and path edge as a segment, every dot, arrow point and text as a
// box, found again through a grid of cells so that a look costs the same
// however large the picture is. An obstacle is held once and each cell it
// meets points to it; a long one (a member across the page) goes into the
// cells of a coarser grid, so that it costs a few cells however long it is.
#include <cstdint>
#include <deque>

#include "draw/cell_grid.h"
#include "draw/shapes.h"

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
  // Each obstacle looked at costs one from `budget`; once it is spent the
  // answer is no, so that a look into a crowded part of a picture too dense
  // for its page costs a bounded time.
  bool IsFree(const Bounds& box, long& budget) const;
  // The segment crosses no text's box (a leader line must not strike a text).
  bool SegmentMissesBoxes(PicturePoint from, PicturePoint to, long& budget) const;

 private:
  enum class Kind : unsigned char { segment, box, text };
  struct Obstacle {
    float ax, ay, bx, by;  // a segment's ends, or a box's corners
    float halfWidth;
    Kind kind;
  };
  void AddBoxOf(const Bounds& box, Kind kind);
  void Insert(const Obstacle& obstacle, const Bounds& reach);
  template <class Visit>
  bool AnyIn(const CellGrid& grid, const Bounds& area, long& budget, Visit& hits) const;
  template <class Visit>
  bool AnyIn(const Bounds& area, long& budget, Visit hits) const;

  std::deque<Obstacle> obstacles_;
  CellGrid fine_{32};
  CellGrid coarse_{256};
  mutable std::deque<std::uint32_t> seen_;  // the look each obstacle was last met in
  mutable std::uint32_t look_ = 0;
};

// Whether the segment from `a` to `b`, widened by `halfWidth`, crosses `box`.
bool SegmentCrossesBox(PicturePoint a, PicturePoint b, double halfWidth, const Bounds& box);
