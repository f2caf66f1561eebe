/*
 * Turns values along a member into points to draw: ordinates and outlines on the picture, the
 * deformed curve in the frame's metres. The functions share no state. A member of no length does
 * not divide by zero: its ordinates stand at the first end and its axes fall back to those of the
 * frame.
 */
#include "draw/diagram_geometry.h"

#include <cmath>

namespace {

PicturePoint Along(PicturePoint first, PicturePoint second, double share) { return first + (second - first) * share; }

}  // namespace

Vec AcrossOnPicture(PicturePoint first, PicturePoint second) { return QuarterTurn(Unit(second - first)) * -1; }

PicturePoint OrdinateTip(PicturePoint first, PicturePoint second, double length, MemberValue value,
                         double pixelsPerUnit, Vec positiveSide) {
  const double share = length > 0 ? value.x / length : 0;
  return Along(first, second, share) + positiveSide * (value.value * pixelsPerUnit);
}

std::vector<PicturePoint> DiagramOutline(PicturePoint first, PicturePoint second, double length,
                                         const std::vector<MemberValue>& values, double pixelsPerUnit,
                                         Vec positiveSide) {
  std::vector<PicturePoint> outline{first, second};
  // Backwards, so that the outline does not cross over itself: with values at 0, 2 and 4 m it runs
  // first, second, tip at 4, tip at 2, tip at 0.
  for (auto value = values.rbegin(); value != values.rend(); ++value) {
    outline.push_back(OrdinateTip(first, second, length, *value, pixelsPerUnit, positiveSide));
  }
  return outline;
}

std::vector<Point> DeformedCurve(Point a, Point b, const std::vector<MemberDisplacement>& displacements,
                                      double factor) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double cx = length > 0 ? (b.x - a.x) / length : 1;
  const double cy = length > 0 ? (b.y - a.y) / length : 0;
  std::vector<Point> curve;
  curve.reserve(displacements.size());
  for (const MemberDisplacement& d : displacements) {
    // Only the displacement is magnified, not the place on the member: x = 2, along = 0.01 and
    // factor 100 give 3.
    const double along = d.x + factor * d.along;
    const double across = factor * d.across;
    curve.push_back({a.x + along * cx - across * cy, a.y + along * cy + across * cx});
  }
  return curve;
}

double AlongDisplacement(double first, double second, double length, double load, double axial, double x) {
  if (!(length > 0)) return first;
  // Zero at both ends and largest in the middle: load 10, length 4 and axial 1000 give 0.02 at x =
  // 2. Without a positive stiffness the stretch is left out.
  const double stretch = axial > 0 ? load * x * (length - x) / (2 * axial) : 0;
  return first + (second - first) * x / length + stretch;
}

MemberDisplacement InMemberAxes(Point a, Point b, double ux, double uy) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double c = length > 0 ? (b.x - a.x) / length : 1;
  const double s = length > 0 ? (b.y - a.y) / length : 0;
  // The x of the result stays 0, since the member's ends do not tell where on it the displacement
  // was taken.
  return {0, c * ux + s * uy, -s * ux + c * uy};
}
