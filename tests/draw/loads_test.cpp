// The loads on the picture: arrow lengths that follow the forces, arrows that
// point the way the load acts, and each value with its unit.
#include "draw/loads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> TextsOf(const Shapes& shapes) {
  std::vector<std::string> texts;
  for (const Shape& shape : shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape)) texts.push_back(text->text);
  }
  return texts;
}

std::vector<LineShape> LinesOf(const Shapes& shapes) {
  std::vector<LineShape> lines;
  for (const Shape& shape : shapes) {
    if (const auto* line = std::get_if<LineShape>(&shape)) lines.push_back(*line);
  }
  return lines;
}

TEST(ForceArrowLength, FollowsTheForceUpToTheLongestAndNeverVanishes) {
  EXPECT_DOUBLE_EQ(ForceArrowLength(-400, 400, 80), 80);
  EXPECT_DOUBLE_EQ(ForceArrowLength(200, 400, 80), 40);
  EXPECT_DOUBLE_EQ(ForceArrowLength(100, 400, 80), 20);
  EXPECT_DOUBLE_EQ(ForceArrowLength(1, 400, 80), kShortestForceArrow);
  EXPECT_DOUBLE_EQ(ForceArrowLength(0, 0, 80), kShortestForceArrow);
  EXPECT_DOUBLE_EQ(LargestForce({{1, 20, -35, 1000}, {2, -50, 0, 0}}), 50);  // moments are not forces
  EXPECT_DOUBLE_EQ(LargestForce({}), 0);
}

// Each component points the way it acts (y upward in the frame, downward on
// the picture), its head at the node and its tail back along it.
TEST(NodalLoadShapes, EachComponentAnArrowInItsSenseWithItsValue) {
  const PicturePoint node{200, 100};
  const struct {
    DrawableNodalLoad load;
    Vec towardNode;
    const char* text;
  } cases[] = {
      {{1, 0, -30, 0}, {0, 1}, "Fy = -30 kN"},
      {{1, 0, 12.5, 0}, {0, -1}, "Fy = 12.5 kN"},
      {{1, 20, 0, 0}, {1, 0}, "Fx = 20 kN"},
      {{1, -7, 0, 0}, {-1, 0}, "Fx = -7 kN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Shapes shapes = NodalLoadShapes(c.load, node, 30, 60);
    const std::vector<LineShape> lines = LinesOf(shapes);
    ASSERT_EQ(lines.size(), 1u);
    const Vec shaft = lines[0].to - lines[0].from;
    EXPECT_GT(shaft.x * c.towardNode.x + shaft.y * c.towardNode.y, 0);
    const Vec toNode = node - lines[0].to;
    EXPECT_GT(toNode.x * c.towardNode.x + toNode.y * c.towardNode.y, 0);  // stops short of the node
    EXPECT_EQ(TextsOf(shapes), std::vector<std::string>{c.text});
  }
  const Shapes all = NodalLoadShapes({1, 10, -20, 12}, node, 20, 60);
  EXPECT_EQ(TextsOf(all), (std::vector<std::string>{"Fx = 10 kN", "Fy = -20 kN", "Mz = 12 kN\xFAm"}));
  EXPECT_TRUE(NodalLoadShapes({1, 0, 0, 0}, node, 20, 60).empty());
}

TEST(MemberLoadShapes, RowsOnTheSameSideStandApartAndLabelsCarryKilonewtonsPerMetre) {
  MemberLoadRows rows;
  const Shapes first = MemberLoadShapes({2, 0, -12}, {100, 100}, {400, 100}, rows);
  const Shapes second = MemberLoadShapes({2, 0, -5}, {100, 100}, {400, 100}, rows);
  const Shapes upward = MemberLoadShapes({2, 0, 3}, {100, 100}, {400, 100}, rows);
  EXPECT_EQ(TextsOf(first), std::vector<std::string>{"py = -12 kN/m"});
  // The tail lines (the first line of each row): above the member for loads
  // downward, the second row further up; below it for a load upward.
  const double firstTails = LinesOf(first)[0].from.y;
  const double secondTails = LinesOf(second)[0].from.y;
  const double upwardTails = LinesOf(upward)[0].from.y;
  EXPECT_LT(firstTails, 100);
  EXPECT_LT(secondTails, firstTails - 20);
  EXPECT_GT(upwardTails, 100);
  EXPECT_LT(upwardTails, 100 + 30);  // the first row on its own side
  // A load along the member stands beside it.
  MemberLoadRows alongRows;
  const Shapes along = MemberLoadShapes({2, 4, 0}, {100, 100}, {400, 100}, alongRows);
  EXPECT_EQ(TextsOf(along), std::vector<std::string>{"px = 4 kN/m"});
  EXPECT_LT(LinesOf(along)[0].from.y, 100);
}

}  // namespace
