#pragma once
// From the frame's metres to the picture's pixels: the frame to scale, y
// upward. The scale is chosen from the frame: it fills the usual drawing area,
// and grows where its members need more room (the shortest member, the longest
// label along a member), within the largest page; so a tall frame gets a tall
// page and a wide one a wide page.
#include <vector>

#include "draw/shapes.h"
#include "structure/model_values.h"

// The usual drawing area, and the largest one a page may take.
inline constexpr double kUsualAreaWidth = 680;
inline constexpr double kUsualAreaHeight = 560;
inline constexpr double kLargestArea = 12000;
// No member is drawn shorter than this, where the page allows.
inline constexpr double kShortestMemberPixels = 56;

struct FrameExtent {
  double minX = 0;
  double maxX = 0;
  double minY = 0;
  double maxY = 0;
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
};
FrameExtent ExtentOf(const std::vector<Point>& points);

// A member of `metres` that needs `pixels` on the picture.
struct MemberRoom {
  double metres = 0;
  double pixels = 0;
};

// Pixels per metre for a frame of `extent` whose members need `rooms`.
double ChooseScale(const FrameExtent& extent, const std::vector<MemberRoom>& rooms);

class PictureMapping {
 public:
  // The frame of `extent` at `pixelsPerMetre`, its top left corner at (0, 0).
  PictureMapping(const FrameExtent& extent, double pixelsPerMetre) : extent_(extent), scale_(pixelsPerMetre) {}

  PicturePoint ToPicture(Point point) const {
    return {(point.x - extent_.minX) * scale_, (extent_.maxY - point.y) * scale_};
  }
  double pixelsPerMetre() const { return scale_; }

 private:
  FrameExtent extent_;
  double scale_;
};
