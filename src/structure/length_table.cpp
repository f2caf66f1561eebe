#include "structure/length_table.h"

#include <cmath>
#include <limits>

// Coordinates are within a single's range, so the squares cannot overflow a
// double, and the plain root is as close as hypot at a fraction of its cost
// (along an axis it is the coordinate difference exactly). Only squares near
// the smallest doubles would lose digits: there hypot is taken. Distinct
// points differ in a coordinate, so their distance is above 0.
double DistanceBetween(const Point& a, const Point& b) {
  constexpr double kSmallestFullSquare = 1e-290;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double square = dx * dx + dy * dy;
  return square >= kSmallestFullSquare ? std::sqrt(square) : std::hypot(dx, dy);
}

namespace {

double LengthOf(const NumericFrame& frame, const NumericMember& member) {
  constexpr double kNoLength = std::numeric_limits<double>::quiet_NaN();
  if (!member.firstNode || !member.secondNode) return kNoLength;
  const OptionalPoint& a = frame.node(*member.firstNode).point;
  const OptionalPoint& b = frame.node(*member.secondNode).point;
  if (!a || !b) return kNoLength;
  return *a == *b ? 0 : DistanceBetween(*a, *b);
}

}  // namespace

LengthTable::LengthTable(const NumericFrame& frame) : LengthTable(Unfilled(frame)) {
  Fill(frame, 1, frame.memberCount());
}

LengthTable LengthTable::Unfilled(const NumericFrame& frame) {
  LengthTable table;
  table.lengths_ = std::make_unique_for_overwrite<double[]>(frame.members.size());
  return table;
}

void LengthTable::Fill(const NumericFrame& frame, int first, int last) {
  for (int i = first; i <= last; ++i) lengths_[static_cast<std::size_t>(i - 1)] = LengthOf(frame, frame.member(i));
}
