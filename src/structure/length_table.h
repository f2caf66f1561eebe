#pragma once
// The length of every member, worked out once for the passes that need it:
// the check's rule on members whose ends coincide, the rigid bodies and the
// stiffness spread. Each length is two lookups into the nodes, and on a frame
// whose members join nodes far apart each lookup misses the cache; the table
// is read in member order instead, at 8 bytes a member.
#include <memory>

#include "structure/model_values.h"
#include "structure/numeric_frame.h"

// The distance from `a` to `b`.
double DistanceBetween(const Point& a, const Point& b);

class LengthTable {
 public:
  explicit LengthTable(const NumericFrame& frame);
  // The table of `frame`'s members with no length yet: Fill works them out,
  // in shares that may run side by side, each writing only its own members
  // (the memory of each share is first touched by its own thread).
  static LengthTable Unfilled(const NumericFrame& frame);
  // The lengths of members `first` to `last` (from 1).
  void Fill(const NumericFrame& frame, int first, int last);

  // Member `number`'s length: 0 when its ends stand at one point, NaN when an
  // end resolves to no node or its node to no point.
  double length(int number) const { return lengths_[static_cast<std::size_t>(number - 1)]; }
  // NumericFrame::HasGeometry: both ends resolve, stand at points, and are
  // distinct points (NaN is not above 0).
  bool hasGeometry(int number) const { return length(number) > 0; }
  // Both ends stand at points, and at the same one.
  bool endsCoincide(int number) const { return length(number) == 0; }

 private:
  LengthTable() = default;
  std::unique_ptr<double[]> lengths_;
};
