// The loads on the picture: arrow lengths that follow the values, arrows that
// point the way the load acts, several loads at a node one behind the other,
// the rows of one member apart, and each value with its unit and its zero.
#include "draw/loads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/labels.h"
#include "draw_test_frames.h"

namespace {

struct Drawn {
  Shapes shapes;
  std::deque<Label> labels;
};

// The loads of case 1 of `model`, its nodes where `nodeAt` puts them.
Drawn LoadsOfCase(const FrameModel& model, const std::vector<PicturePoint>& nodeAt) {
  const DrawableFrame frame = ResolveFrame(BuildNumericFrame(model), 1);
  Drawn drawn;
  DrawLoads(frame, nodeAt, 60, [&drawn](const Shape& shape) { drawn.shapes.push_back(shape); }, &drawn.labels);
  return drawn;
}

std::vector<std::string> TextsOf(const std::deque<Label>& labels) {
  std::vector<std::string> texts;
  for (const Label& label : labels) texts.push_back(label.text.text);
  return texts;
}

std::vector<LineShape> LinesOf(const Shapes& shapes, double width) {
  std::vector<LineShape> lines;
  for (const Shape& shape : shapes) {
    if (const auto* line = std::get_if<LineShape>(&shape); line && line->stroke.width == width) lines.push_back(*line);
  }
  return lines;
}

// A beam of 300 pixels from node 1 to node 2, and node 3 alone.
FrameModel Beam(const LoadCase& loads) {
  return FrameOf("Trave", {{"0", "0", "110", ""}, {"3", "0", "010", ""}, {"9", "9", "000", ""}}, {{"1", "2", "T"}},
                 {loads});
}
const std::vector<PicturePoint> kBeamAt{{100, 100}, {400, 100}, {600, 100}};

TEST(DrawnNumber, KeepsTheLeadingZeroAndTheSign) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.5F, "0.5"}, {-0.1F, "-0.1"}, {12, "12"}, {-25, "-25"}, {0, "0"}, {1.5e7F, "1.5E+07"}, {-0.0001F, "-0.0001"}};
  for (const auto& c : cases) EXPECT_EQ(DrawnNumber(c.value), c.text) << c.value;
  EXPECT_EQ(LoadValueText("Mz", 0.5F, "kN·m"), "Mz = 0.5 kN\xFAm");
}

TEST(ArrowLengths, FollowTheValueUpToTheLongestAndNeverVanish) {
  EXPECT_DOUBLE_EQ(ForceArrowLength(-400, 400, 80), 80);
  EXPECT_DOUBLE_EQ(ForceArrowLength(200, 400, 80), 40);
  EXPECT_DOUBLE_EQ(ForceArrowLength(1, 400, 80), kShortestForceArrow);
  EXPECT_DOUBLE_EQ(ForceArrowLength(0, 0, 80), kShortestForceArrow);
  EXPECT_DOUBLE_EQ(DistributedArrowLength(-30, 30), kLongestLoadArrow);
  EXPECT_DOUBLE_EQ(DistributedArrowLength(15, 30), kLongestLoadArrow / 2);
  EXPECT_DOUBLE_EQ(DistributedArrowLength(0.01, 30), kShortestLoadArrow);
  EXPECT_DOUBLE_EQ(LargestForce({{1, 20, -35, 1000}, {2, -50, 0, 0}}), 50);  // moments are not forces
  EXPECT_DOUBLE_EQ(LargestDistributedLoad({{1, 3, -8}, {2, -12, 0}}), 12);
}

// Each component points the way it acts (y upward in the frame, downward on
// the picture), its head short of the node and its tail back along it.
TEST(NodalLoads, EachComponentAnArrowInItsSenseWithItsValue) {
  const struct {
    std::vector<float> load;
    Vec towardNode;
    const char* text;
  } cases[] = {
      {{3, 0, -30, 0}, {0, 1}, "Fy = -30 kN"},
      {{3, 0, 12.5F, 0}, {0, -1}, "Fy = 12.5 kN"},
      {{3, 20, 0, 0}, {1, 0}, "Fx = 20 kN"},
      {{3, -0.5F, 0, 0}, {-1, 0}, "Fx = -0.5 kN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Drawn drawn = LoadsOfCase(Beam(LoadsOf({c.load}, {})), kBeamAt);
    const std::vector<LineShape> shafts = LinesOf(drawn.shapes, 2);
    ASSERT_EQ(shafts.size(), 1u);
    const Vec shaft = shafts[0].to - shafts[0].from;
    EXPECT_GT(shaft.x * c.towardNode.x + shaft.y * c.towardNode.y, 0);
    const Vec toNode = kBeamAt[2] - shafts[0].to;
    EXPECT_GT(toNode.x * c.towardNode.x + toNode.y * c.towardNode.y, 0);
    EXPECT_EQ(TextsOf(drawn.labels), std::vector<std::string>{c.text});
  }
  const Drawn all = LoadsOfCase(Beam(LoadsOf({{3, 10, -20, 12}}, {})), kBeamAt);
  EXPECT_EQ(TextsOf(all.labels), (std::vector<std::string>{"Fx = 10 kN", "Fy = -20 kN", "Mz = 12 kN\xFAm"}));
  EXPECT_TRUE(LoadsOfCase(Beam(LoadsOf({{3, 0, 0, 0}}, {})), kBeamAt).shapes.empty());
}

// Several loads on one node in one case: arrows on one line stand one behind
// the other, never on one spot; each keeps its own label.
TEST(NodalLoads, SeveralAtOneNodeStandOneBehindTheOther) {
  const Drawn drawn = LoadsOfCase(Beam(LoadsOf({{3, 0, -30, 0}, {3, 0, -10, 0}, {3, 0, 5, 4}, {3, 0, 0, -1}}, {})), kBeamAt);
  const std::vector<LineShape> shafts = LinesOf(drawn.shapes, 2);
  ASSERT_EQ(shafts.size(), 3u);
  // The two downward arrows: the second wholly above the first.
  EXPECT_LT(std::max(shafts[1].from.y, shafts[1].to.y), std::min(shafts[0].from.y, shafts[0].to.y));
  EXPECT_GT(shafts[2].from.y, kBeamAt[2].y);  // the upward one below the node
  EXPECT_EQ(TextsOf(drawn.labels), (std::vector<std::string>{"Fy = -30 kN", "Fy = -10 kN", "Fy = 5 kN", "Mz = 4 kN\xFAm",
                                                             "Mz = -1 kN\xFAm"}));
  // Two moments: two arcs of different radii.
  std::vector<double> radii;
  for (const Shape& shape : drawn.shapes) {
    const auto* arc = std::get_if<PathShape>(&shape);
    if (arc && !arc->closed) radii.push_back(Length(arc->points[0] - kBeamAt[2]));
  }
  ASSERT_EQ(radii.size(), 2u);
  EXPECT_GT(std::fabs(radii[0] - radii[1]), 5);
}

// The rows of px and py on one member stand apart, each on its own band:
// py across the beam, px along it beyond the py row.
TEST(MemberLoads, RowsOnOneMemberStandApartEachWithItsLabel) {
  const Drawn drawn = LoadsOfCase(Beam(LoadsOf({}, {{1, 4, -12}, {1, 0, -6}, {1, 0, 3}})), kBeamAt);
  EXPECT_EQ(TextsOf(drawn.labels), (std::vector<std::string>{"py = -12 kN/m", "px = 4 kN/m", "py = -6 kN/m", "py = 3 kN/m"}));
  // The tail line of each row (the first line of 1.5 pixels).
  const std::vector<LineShape> tails = LinesOf(drawn.shapes, 1.5);
  ASSERT_EQ(tails.size(), 4u);
  const double py12 = tails[0].from.y, px4 = tails[1].from.y, py6 = tails[2].from.y, py3 = tails[3].from.y;
  EXPECT_DOUBLE_EQ(py12, 100 - kLongestLoadArrow);  // the largest: the longest arrows
  EXPECT_LT(px4, py12);                             // beyond the first row, never through it
  EXPECT_LT(py6, px4);
  EXPECT_GT(py3, 100);  // upward: below the beam, on its own side
  EXPECT_LT(py3, 100 + kLongestLoadArrow);
  // Their labels are made beside the rows' outer lines.
  ASSERT_TRUE(drawn.labels[0].beside.has_value());
  EXPECT_DOUBLE_EQ(drawn.labels[0].beside->a.y, py12);
}

// Equal loads on a run of members numbered one after the other share one
// label over the whole run when there are three or more; a shorter run, a
// different value or a member out of turn keeps its own.
TEST(MemberLoads, EqualLoadsOnARunOfMembersShareOneLabel) {
  const auto texts = [](const std::vector<std::vector<float>>& loads, int members) {
    std::vector<Node> nodes;
    std::vector<std::vector<std::string>> line;
    std::vector<PicturePoint> at;
    for (int i = 0; i <= members; ++i) {
      nodes.push_back({std::to_string(6 * i), "0", "000", ""});
      at.push_back({100.0 + 120 * i, 100});
      if (i > 0) line.push_back({std::to_string(i), std::to_string(i + 1), "T"});
    }
    return TextsOf(LoadsOfCase(FrameOf("Trave continua", nodes, line, {LoadsOf({}, loads)}), at).labels);
  };
  EXPECT_EQ(texts({{1, 0, -25}, {2, 0, -25}, {3, 0, -25}, {4, 0, -25}}, 4),
            std::vector<std::string>{"py = -25 kN/m sulle aste da 1 a 4"});
  EXPECT_EQ(texts({{1, 0, -25}, {2, 0, -25}}, 2), (std::vector<std::string>{"py = -25 kN/m", "py = -25 kN/m"}));
  EXPECT_EQ(texts({{1, 0, -25}, {2, 0, -25}, {3, 0, -25}, {4, 0, -20}}, 4),
            (std::vector<std::string>{"py = -25 kN/m sulle aste da 1 a 3", "py = -20 kN/m"}));
  EXPECT_EQ(texts({{1, 0, -25}, {3, 0, -25}, {2, 0, -25}}, 3),
            (std::vector<std::string>{"py = -25 kN/m", "py = -25 kN/m", "py = -25 kN/m"}));
  // The shared label stands beside the whole run.
  const std::vector<PicturePoint> at{{100, 100}, {220, 100}, {340, 100}, {460, 100}};
  const Drawn run = LoadsOfCase(FrameOf("Trave", {{"0", "0", "000", ""}, {"6", "0", "000", ""}, {"12", "0", "000", ""}, {"18", "0", "000", ""}},
                                        {{"1", "2", "T"}, {"2", "3", "T"}, {"3", "4", "T"}},
                                        {LoadsOf({}, {{1, 0, -5}, {2, 0, -5}, {3, 0, -5}})}),
                                at);
  ASSERT_EQ(run.labels.size(), 1u);
  EXPECT_DOUBLE_EQ(run.labels[0].beside->a.x, 100);
  EXPECT_DOUBLE_EQ(run.labels[0].beside->b.x, 460);
}

}  // namespace
