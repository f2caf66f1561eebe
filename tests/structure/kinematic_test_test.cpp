// The kinematic test on frames whose free motions are known: the number of
// free motions, and how the first one moves.
#include "structure/kinematic_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>

#include "structure/stiffness_spread.h"
#include "test_frame.h"

namespace {

// A decimal text for a coordinate.
std::string Text(double value) {
  std::string text = std::to_string(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// What a frame must give: its free motions, the first one's kind and centre
// node or direction, and whether its stiffnesses are too far apart.
struct Expected {
  int freeMotions = 0;
  MotionKind kind = MotionKind::unnamed;
  std::optional<int> centreNode;
  Point direction;
  std::optional<int> alongMember;
  std::optional<StiffnessSpread::Kind> spread;
  int spreadMember = 0;  // the stiffer member of a spread between members
};

Expected Stable() { return {}; }
Expected StableButSpread(StiffnessSpread::Kind kind, int stiffer = 0) {
  Expected expected;
  expected.spread = kind;
  expected.spreadMember = stiffer;
  return expected;
}
Expected Turns(int freeMotions, int centreNode) {
  Expected expected;
  expected.freeMotions = freeMotions;
  expected.kind = MotionKind::rotation;
  expected.centreNode = centreNode;
  return expected;
}
Expected Slides(int freeMotions, Point direction, std::optional<int> alongMember = std::nullopt) {
  Expected expected;
  expected.freeMotions = freeMotions;
  expected.kind = MotionKind::translation;
  expected.direction = direction;
  expected.alongMember = alongMember;
  return expected;
}

struct KinematicCase {
  const char* what;
  std::function<TestFrame()> frame;
  Expected expected;
};
void PrintTo(const KinematicCase& c, std::ostream* out) { *out << c.what; }

class KnownFrames : public testing::TestWithParam<KinematicCase> {};

TEST_P(KnownFrames, HaveTheirFreeMotions) {
  const NumericFrame frame = GetParam().frame().Numbers();
  const Expected& expected = GetParam().expected;
  const KinematicVerdict verdict = TestKinematics(frame, 3);
  ASSERT_EQ(verdict.freeMotionCount, expected.freeMotions);
  EXPECT_EQ(verdict.motions.size(), std::min<std::size_t>(3, static_cast<std::size_t>(expected.freeMotions)));
  if (expected.freeMotions > 0) {
    const FreeMotion& first = verdict.motions.front();
    EXPECT_EQ(first.kind, expected.kind);
    if (expected.kind == MotionKind::rotation) {
      EXPECT_EQ(first.centreNode, expected.centreNode);
    }
    if (expected.kind == MotionKind::translation) {
      EXPECT_NEAR(first.direction.x, expected.direction.x, 1e-9);
      EXPECT_NEAR(first.direction.y, expected.direction.y, 1e-9);
      EXPECT_EQ(first.alongMember, expected.alongMember);
    }
  }
  const std::optional<StiffnessSpread> spread = WidestStiffnessSpread(frame);
  ASSERT_EQ(spread.has_value(), expected.spread.has_value());
  if (spread) {
    EXPECT_EQ(spread->kind, *expected.spread);
    if (spread->kind == StiffnessSpread::Kind::members) {
      EXPECT_EQ(spread->stiffer, expected.spreadMember);
    }
  }
}

// Nodes (x, y, restraint code) joined by members in their order.
TestFrame Chain(const std::vector<std::array<std::string, 3>>& nodes, const std::string& spring = "") {
  TestFrame frame;
  for (const auto& [x, y, code] : nodes) frame.Node(x, y, code, code.find('C') == std::string::npos ? "" : spring);
  for (int k = 1; k < static_cast<int>(nodes.size()); ++k) frame.Beam(k, k + 1);
  return frame;
}

TestFrame Portal(const std::string& feet, const std::string& spring = "") {
  return Chain({{"0", "0", feet}, {"0", "3", "000"}, {"4", "3", "000"}, {"4", "0", feet}}, spring);
}

// Fifty simple beams side by side, each on a pin and a roller; the roller of
// the 37th is forgotten.
TestFrame SimpleBeamsOneRollerForgotten() {
  TestFrame frame;
  for (int span = 1; span <= 50; ++span) {
    const int pin = frame.Node(Text(span * 7.0), "0", "110");
    const int roller = frame.Node(Text(span * 7.0 + 5), "0", span == 37 ? "000" : "010");
    frame.Beam(pin, roller);
  }
  return frame;
}

// Three Winkler members end to end, rising by `rise` over 12 m, held nowhere.
TestFrame FoundationBeam(double rise) {
  TestFrame frame;
  for (int k = 0; k <= 3; ++k) frame.Node(Text(4.0 * k), Text(rise * k / 3));
  for (int k = 1; k <= 3; ++k) frame.Foundation(k, k + 1);
  return frame;
}

TestFrame ContinuousBeamOnRollers(int spans) {
  TestFrame frame;
  for (int k = 0; k <= spans; ++k) frame.Node(Text(5.0 * k), "0", "010");
  for (int k = 1; k <= spans; ++k) frame.Beam(k, k + 1);
  return frame;
}

// A 6 m cantilever with a 2 mm member at its tip.
TestFrame CantileverWithShortTip() { return Chain({{"0", "0", "111"}, {"6", "0", "000"}, {"6.002", "0", "000"}}); }

// A portal pinned at its feet whose beam has a 0.1 mm segment.
TestFrame PortalWithShortSegment() {
  return Chain({{"0", "0", "110"},
                {"0", "3", "000"},
                {"2", "3", "000"},
                {"2.0001", "3", "000"},
                {"4", "3", "000"},
                {"4", "0", "110"}});
}

TestFrame BeamOnSoftSprings() { return Chain({{"0", "0", "CC0"}, {"6", "0", "CC0"}}, "1E-05"); }

// Two beams apart, each on two supports of `code`, tied by a crossbeam.
TestFrame TiedBeams(const std::string& firstCode, const std::string& secondCode) {
  TestFrame frame;
  frame.Node("0", "0", firstCode);
  frame.Node("5", "0", firstCode);
  frame.Node("8", "0", secondCode);
  frame.Node("13", "0", secondCode);
  frame.Beam(1, 2);
  frame.Beam(3, 4);
  frame.Crossbeam({2, 3});
  return frame;
}

// Two columns pinned at their feet, apart, tied at their tops.
TestFrame TiedPinnedColumns() {
  TestFrame frame;
  frame.Node("0", "0", "110");
  frame.Node("0", "3");
  frame.Node("5", "0", "110");
  frame.Node("5", "3");
  frame.Beam(1, 2);
  frame.Beam(3, 4);
  frame.Crossbeam({2, 4});
  return frame;
}

// A pinned column leaning on a fixed one through a crossbeam.
TestFrame LeaningColumn() {
  TestFrame frame = TiedPinnedColumns();
  frame.model().nodes[1].restraint.SetCode("111");
  return frame;
}

// Two columns and a beam on each storey, fixed at the foot.
TestFrame Tower(int storeys) {
  TestFrame frame;
  frame.Node("0", "0", "111");
  frame.Node("6", "0", "111");
  for (int s = 1; s <= storeys; ++s) {
    const int left = frame.Node("0", Text(3.2 * s));
    const int right = frame.Node("6", Text(3.2 * s));
    frame.Beam(left - 2, left);
    frame.Beam(right - 2, right);
    frame.Beam(left, right);
  }
  return frame;
}

TestFrame Cantilever(int elements) {
  TestFrame frame;
  frame.Node("0", "0", "111");
  for (int k = 1; k <= elements; ++k) {
    frame.Node(Text(0.001 * k), "0");
    frame.Beam(k, k + 1);
  }
  return frame;
}

using Spread = StiffnessSpread::Kind;

INSTANTIATE_TEST_SUITE_P(
    Kinematics, KnownFrames,
    testing::Values(
        KinematicCase{"portal pinned at its feet", [] { return Portal("110"); }, Stable()},
        KinematicCase{"portal fixed at its feet", [] { return Portal("111"); }, Stable()},
        KinematicCase{"portal on rollers", [] { return Portal("010"); }, Slides(1, {1, 0})},
        KinematicCase{"portal held nowhere", [] { return Portal("000"); }, Slides(3, {1, 0})},
        KinematicCase{"portal on springs", [] { return Portal("CCC", "25000"); }, Stable()},
        KinematicCase{"one roller forgotten among fifty beams", SimpleBeamsOneRollerForgotten,
                      Turns(1, 73)},
        KinematicCase{"sloping foundation beam held nowhere", [] { return FoundationBeam(.06); },
                      Slides(1, {12 / std::hypot(12, .06), .06 / std::hypot(12, .06)}, 1)},
        // Kinked by a micrometre at its second node, the same beam is held.
        KinematicCase{"foundation beam with a kink held nowhere", [] {
                        TestFrame frame = FoundationBeam(.06);
                        frame.model().nodes[2].y = ".020001";
                        return frame;
                      }, Stable()},
        KinematicCase{"level foundation beam held nowhere", [] { return FoundationBeam(0); },
                      Slides(1, {1, 0})},
        KinematicCase{"continuous beam of 20000 spans on rollers", [] { return ContinuousBeamOnRollers(20000); },
                      Slides(1, {1, 0})},
        KinematicCase{"cantilever with a 2 mm member at its tip", CantileverWithShortTip,
                      StableButSpread(Spread::members, 2)},
        KinematicCase{"pinned portal with a 0.1 mm segment", PortalWithShortSegment,
                      StableButSpread(Spread::members, 3)},
        KinematicCase{"beam on springs of 1e-5 kN/m", BeamOnSoftSprings, StableButSpread(Spread::spring)},
        KinematicCase{"crossbeam over rollers", [] { return TiedBeams("010", "010"); },
                      Slides(1, {1, 0})},
        KinematicCase{"crossbeam over a pin and rollers", [] { return TiedBeams("010", "110"); }, Stable()},
        KinematicCase{"crossbeam over pinned columns", TiedPinnedColumns, Turns(1, 1)},
        KinematicCase{"pinned column leaning on a fixed one", LeaningColumn, Stable()},
        KinematicCase{"tower of 300 storeys", [] { return Tower(300); }, Stable()},
        KinematicCase{"cantilever of 10000 elements", [] { return Cantilever(10000); }, Stable()}),
    [](const testing::TestParamInfo<KinematicCase>& info) { return TestName(info.param.what); });

// A closed frame of four nodes and four members held by one pin turns about
// the pin, however its nodes are numbered.
TEST(Kinematics, AClosedFrameOnOnePinTurnsAboutItInEveryNumbering) {
  const std::array<std::array<const char*, 2>, 4> corners{{{"0", "0"}, {"5", "0"}, {"5", "3.5"}, {"0", "3.5"}}};
  std::array<int, 4> number{1, 2, 3, 4};  // number[corner]: the node number of that corner
  int numberings = 0;
  do {
    TestFrame frame;
    std::array<int, 4> cornerOf{};
    for (int corner = 0; corner < 4; ++corner) cornerOf[static_cast<std::size_t>(number[corner] - 1)] = corner;
    for (const int corner : cornerOf)
      frame.Node(corners[static_cast<std::size_t>(corner)][0], corners[static_cast<std::size_t>(corner)][1],
                 corner == 0 ? "110" : "000");
    for (int corner = 0; corner < 4; ++corner) frame.Beam(number[corner], number[(corner + 1) % 4]);
    const KinematicVerdict verdict = TestKinematics(frame.Numbers(), 3);
    ASSERT_EQ(verdict.freeMotionCount, 1) << "numbering " << numberings;
    EXPECT_EQ(verdict.motions.front().kind, MotionKind::rotation);
    EXPECT_EQ(verdict.motions.front().centreNode, number[0]);
    ++numberings;
  } while (std::next_permutation(number.begin(), number.end()));
  EXPECT_EQ(numberings, 24);
}

// Frames that are held until one support changes, and then turn about a node.
struct ChangedSupportCase {
  const char* what;
  std::function<TestFrame()> frame;
  int node;          // the support that changes
  const char* code;  // its new restraint code
  int centreNode;    // the node the frame then turns about
};
void PrintTo(const ChangedSupportCase& c, std::ostream* out) { *out << c.what; }

class ChangedSupports : public testing::TestWithParam<ChangedSupportCase> {};

TEST_P(ChangedSupports, TurnAboutTheirNode) {
  TestFrame frame = GetParam().frame();
  EXPECT_EQ(TestKinematics(frame.Numbers(), 3).freeMotionCount, 0);
  frame.model().nodes[GetParam().node].restraint.SetCode(GetParam().code);
  const KinematicVerdict verdict = TestKinematics(frame.Numbers(), 3);
  ASSERT_EQ(verdict.freeMotionCount, 1);
  EXPECT_EQ(verdict.motions.front().kind, MotionKind::rotation);
  EXPECT_EQ(verdict.motions.front().centreNode, GetParam().centreNode);
}

INSTANTIATE_TEST_SUITE_P(
    Kinematics, ChangedSupports,
    testing::Values(
        // A lever arm of centimetres against a beam of hundreds of metres: a
        // support 2 cm from the pin holds the turn vertically, not
        // horizontally at the pin's height.
        ChangedSupportCase{"a lever of centimetres",
                           [] { return Chain({{"0", "0", "110"}, {".02", "0", "010"}, {"400", "0", "000"}}); }, 2,
                           "100", 1},
        // Node 1 holds y (its line is x = 0), node 3 holds x (y = 4): their
        // lines meet at node 2; node 4's vertical support (x = 6) misses it.
        ChangedSupportCase{"supports whose lines meet at a node",
                           [] {
                             return Chain(
                                 {{"0", "0", "010"}, {"0", "4", "000"}, {"6", "4", "100"}, {"6", "0", "010"}});
                           },
                           4, "000", 2}),
    [](const testing::TestParamInfo<ChangedSupportCase>& info) { return TestName(info.param.what); });

}  // namespace
