// From metres to pixels: to scale, y upward; a scale that fills the usual
// area, grows where the members need room, and stays within the largest page.
#include "draw/picture_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PictureMapping, ToScaleWithYUpwardFromTheTopLeftCorner) {
  const FrameExtent extent = ExtentOf({{-2, 1}, {4, 1}, {4, 5}});
  EXPECT_DOUBLE_EQ(extent.width(), 6);
  EXPECT_DOUBLE_EQ(extent.height(), 4);
  const PictureMapping mapping(extent, 50);
  EXPECT_EQ(mapping.ToPicture({-2, 5}), (PicturePoint{0, 0}));
  EXPECT_EQ(mapping.ToPicture({4, 1}), (PicturePoint{300, 200}));
  EXPECT_EQ(mapping.ToPicture({1, 3}), (PicturePoint{150, 100}));
}

TEST(ChooseScale, ASmallFrameFillsTheUsualArea) {
  EXPECT_DOUBLE_EQ(ChooseScale(ExtentOf({{0, 0}, {6, 4}}), {{6, 56}, {4, 56}}), kUsualAreaWidth / 6);
  EXPECT_DOUBLE_EQ(ChooseScale(ExtentOf({{0, 0}, {2, 20}}), {}), kUsualAreaHeight / 20);
  // One node, or nodes on one line across: no span sets a limit.
  EXPECT_DOUBLE_EQ(ChooseScale(ExtentOf({{3, 3}}), {}), 1);
  EXPECT_DOUBLE_EQ(ChooseScale(ExtentOf({{0, 0}, {0, 7}}), {{7, 56}}), kUsualAreaHeight / 7);
}

// A tall or a wide frame gets a tall or a wide page: its shortest member
// keeps its room, and so does the widest label along a member.
TEST(ChooseScale, GrowsWhereTheMembersNeedRoomWithinTheLargestPage) {
  const FrameExtent tower = ExtentOf({{0, 0}, {3, 60}});
  const double towerScale = ChooseScale(tower, {{3, kShortestMemberPixels}});
  EXPECT_DOUBLE_EQ(towerScale, kShortestMemberPixels / 3);
  EXPECT_GE(tower.height() * towerScale, 2 * kUsualAreaHeight);  // a tall page
  const FrameExtent wide = ExtentOf({{0, 0}, {200, 3}});
  EXPECT_DOUBLE_EQ(ChooseScale(wide, {{5, 110}, {3, kShortestMemberPixels}}), 22);
  EXPECT_DOUBLE_EQ(ChooseScale(wide, {{3, kShortestMemberPixels}}), kShortestMemberPixels / 3);
  // A member of a millimetre would ask for an endless page.
  const double capped = ChooseScale(wide, {{0.001, kShortestMemberPixels}});
  EXPECT_DOUBLE_EQ(capped, kLargestArea / 200);
}

}  // namespace
