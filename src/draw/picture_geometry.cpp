#include "draw/picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Pixels per metre that fit `span` metres into `room` pixels; a span of 0 (one
// node, or nodes on a line across it) sets no limit.
double FittingScale(double span, double room) {
  return span > 0 ? room / span : std::numeric_limits<double>::infinity();
}

}  // namespace

FrameExtent ExtentOf(const std::vector<Point>& points) {
  if (points.empty()) return {};
  FrameExtent extent{points[0].x, points[0].x, points[0].y, points[0].y};
  for (const Point& point : points) {
    extent.minX = std::min(extent.minX, point.x);
    extent.maxX = std::max(extent.maxX, point.x);
    extent.minY = std::min(extent.minY, point.y);
    extent.maxY = std::max(extent.maxY, point.y);
  }
  return extent;
}

double ChooseScale(const FrameExtent& extent, const std::vector<MemberRoom>& rooms) {
  const double fit = std::min(FittingScale(extent.width(), kUsualAreaWidth), FittingScale(extent.height(), kUsualAreaHeight));
  double needed = 0;
  for (const MemberRoom& room : rooms) {
    if (room.metres > 0) needed = std::max(needed, room.pixels / room.metres);
  }
  const double largest =
      std::min(FittingScale(extent.width(), kLargestArea), FittingScale(extent.height(), kLargestArea));
  const double scale = std::min(std::max(std::isfinite(fit) ? fit : 0, needed), largest);
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}
