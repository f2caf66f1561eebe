#include "draw/picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Extent {
  double minX = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
};

Extent ExtentOf(const std::vector<FramePoint>& nodes) {
  Extent extent;
  for (const FramePoint& node : nodes) {
    extent.minX = std::min(extent.minX, node.x);
    extent.maxX = std::max(extent.maxX, node.x);
    extent.minY = std::min(extent.minY, node.y);
    extent.maxY = std::max(extent.maxY, node.y);
  }
  return extent;
}

// Pixels per metre that fit `span` metres into `room` pixels; a span of 0 (one
// node, or nodes on a line across it) sets no limit.
double FittingScale(double span, double room) {
  return span > 0 ? room / span : std::numeric_limits<double>::infinity();
}

}  // namespace

PictureMapping PictureMapping::Fit(const std::vector<FramePoint>& nodes, PicturePoint origin, double width,
                                   double minHeight, double maxHeight) {
  PictureMapping mapping;
  mapping.origin_ = origin;
  mapping.areaWidth_ = width;
  mapping.areaHeight_ = minHeight;
  if (nodes.empty()) return mapping;
  const Extent extent = ExtentOf(nodes);
  const double spanX = extent.maxX - extent.minX;
  const double spanY = extent.maxY - extent.minY;
  mapping.frameCentre_ = {extent.minX + spanX / 2, extent.minY + spanY / 2};
  const double scale = std::min(FittingScale(spanX, width), FittingScale(spanY, maxHeight));
  if (std::isfinite(scale) && scale > 0) {
    mapping.scale_ = scale;
    mapping.areaHeight_ = std::clamp(spanY * scale, minHeight, maxHeight);
  }
  return mapping;
}

PicturePoint PictureMapping::ToPicture(FramePoint point) const {
  return {origin_.x + areaWidth_ / 2 + (point.x - frameCentre_.x) * scale_,
          origin_.y + areaHeight_ / 2 - (point.y - frameCentre_.y) * scale_};
}
