// From metres to pixels: to scale, y upward, fitted and centred whatever the
// frame's size or position, also for one node or nodes on one line.
#include "draw/picture_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kWidth = 680;
constexpr double kMinHeight = 120;
constexpr double kMaxHeight = 560;
const PicturePoint kOrigin{110, 168};

PictureMapping FitOf(const std::vector<FramePoint>& nodes) {
  return PictureMapping::Fit(nodes, kOrigin, kWidth, kMinHeight, kMaxHeight);
}

std::vector<PicturePoint> PicturePoints(const std::vector<FramePoint>& nodes) {
  const PictureMapping mapping = FitOf(nodes);
  std::vector<PicturePoint> points;
  for (const FramePoint& node : nodes) points.push_back(mapping.ToPicture(node));
  return points;
}

void ExpectNear(PicturePoint actual, PicturePoint expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6);
  EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

TEST(PictureMapping, AWideFrameFillsTheWidthWithYUpward) {
  const std::vector<FramePoint> portal{{0, 0}, {0, 4}, {6, 4}, {6, 0}};
  const PictureMapping mapping = FitOf(portal);
  EXPECT_DOUBLE_EQ(mapping.pixelsPerMetre(), kWidth / 6);
  EXPECT_DOUBLE_EQ(mapping.areaHeight(), 4 * kWidth / 6);
  ExpectNear(mapping.ToPicture({0, 0}), {kOrigin.x, kOrigin.y + mapping.areaHeight()});  // bottom left
  ExpectNear(mapping.ToPicture({6, 4}), {kOrigin.x + kWidth, kOrigin.y});               // top right
}

TEST(PictureMapping, ATallFrameIsLimitedByTheHeightAndCentredAcross) {
  const PictureMapping mapping = FitOf({{0, 0}, {2, 0}, {2, 20}, {0, 20}});
  EXPECT_DOUBLE_EQ(mapping.pixelsPerMetre(), kMaxHeight / 20);
  EXPECT_DOUBLE_EQ(mapping.areaHeight(), kMaxHeight);
  ExpectNear(mapping.ToPicture({1, 10}), {kOrigin.x + kWidth / 2, kOrigin.y + kMaxHeight / 2});
}

// The same shape gives the same picture, at 0.5 m or 500 m, wherever it stands.
TEST(PictureMapping, SizeAndPositionDoNotChangeThePicture) {
  const std::vector<FramePoint> shape{{0, 0}, {0, 3}, {5, 3}, {5, 0}, {2.5, 4.2}};
  const std::vector<PicturePoint> reference = PicturePoints(shape);
  for (const double size : {0.1, 100.0}) {
    for (const FramePoint offset : {FramePoint{0, 0}, FramePoint{-7, 3}, FramePoint{1e6, -2e5}}) {
      std::vector<FramePoint> moved;
      for (const FramePoint& point : shape) moved.push_back({point.x * size + offset.x, point.y * size + offset.y});
      const std::vector<PicturePoint> points = PicturePoints(moved);
      for (std::size_t i = 0; i < shape.size(); ++i) {
        SCOPED_TRACE("size " + std::to_string(size) + " node " + std::to_string(i));
        EXPECT_NEAR(points[i].x, reference[i].x, 1e-4);
        EXPECT_NEAR(points[i].y, reference[i].y, 1e-4);
      }
    }
  }
}

TEST(PictureMapping, DistancesKeepTheirRatios) {
  const std::vector<PicturePoint> points = PicturePoints({{0, 0}, {3, 0}, {3, 4}});
  const double along = std::hypot(points[1].x - points[0].x, points[1].y - points[0].y);
  const double up = std::hypot(points[2].x - points[1].x, points[2].y - points[1].y);
  const double diagonal = std::hypot(points[2].x - points[0].x, points[2].y - points[0].y);
  EXPECT_NEAR(up / along, 4.0 / 3.0, 1e-9);
  EXPECT_NEAR(diagonal / along, 5.0 / 3.0, 1e-9);
  EXPECT_LT(points[2].y, points[1].y);  // higher in the frame, higher on the picture
}

TEST(PictureMapping, OneNodeOrNodesOnOneLineFitWithoutFailing) {
  const PicturePoint centre{kOrigin.x + kWidth / 2, kOrigin.y + kMinHeight / 2};
  {
    const PictureMapping mapping = FitOf({{123.4, -56.7}});
    EXPECT_DOUBLE_EQ(mapping.areaHeight(), kMinHeight);
    ExpectNear(mapping.ToPicture({123.4, -56.7}), centre);
  }
  {
    const PictureMapping mapping = FitOf({{5, 5}, {5, 5}, {5, 5}});  // all on one point
    ExpectNear(mapping.ToPicture({5, 5}), centre);
  }
  {
    const std::vector<PicturePoint> points = PicturePoints({{0, 2}, {12, 2}});  // horizontal
    ExpectNear(points[0], {kOrigin.x, centre.y});
    ExpectNear(points[1], {kOrigin.x + kWidth, centre.y});
  }
  {
    const std::vector<PicturePoint> points = PicturePoints({{5, 0}, {5, 7.5}});  // upright
    ExpectNear(points[0], {centre.x, kOrigin.y + kMaxHeight});
    ExpectNear(points[1], {centre.x, kOrigin.y});
  }
  EXPECT_DOUBLE_EQ(FitOf({}).areaHeight(), kMinHeight);
}

}  // namespace
