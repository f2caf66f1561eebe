#pragma once
// From the frame's metres to the picture's pixels: the frame to scale, y
// upward, fitted into the drawing area and centred there, whatever its size or
// position. One node, or nodes on one line, fit as well.
#include <vector>

#include "draw/shapes.h"

// A position in the frame's own coordinates (m, y upward).
struct FramePoint {
  double x = 0;
  double y = 0;
};

class PictureMapping {
 public:
  // The mapping for a frame whose nodes are `nodes`, into an area `width`
  // pixels wide; the area is as high as the frame's shape needs, from
  // `minHeight` to `maxHeight`, and starts at `origin` (its top left corner).
  static PictureMapping Fit(const std::vector<FramePoint>& nodes, PicturePoint origin, double width, double minHeight,
                            double maxHeight);

  PicturePoint ToPicture(FramePoint point) const;
  double pixelsPerMetre() const { return scale_; }
  double areaHeight() const { return areaHeight_; }

 private:
  PicturePoint origin_;
  double areaWidth_ = 0;
  double areaHeight_ = 0;
  double scale_ = 1;
  FramePoint frameCentre_;
};
