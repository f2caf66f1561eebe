// The widest stiffness spread against the stiffnesses worked out by hand.
// E = 21000 N/mm² = 2.1E7 kN/m²; the section is 0.3 m by 0.5 m: A = 0.15 m²,
// I = 0.3 · 0.5³ / 12 = 0.003125 m⁴. A member of length L has EA/L and
// 12EI/L³ against displacement; a foundation of width 0.8 m on a subgrade of
// 3 N/cm³ is k = 2400 kN/m per metre, k·L/2 at each end.
#include "structure/stiffness_spread.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "test_frame.h"

namespace {

constexpr double kModulus = 2.1e7;
constexpr double kArea = 0.15;
constexpr double kInertia = 0.003125;
constexpr double kFoundation = 2400;

double Axial(double length) { return kModulus * kArea / length; }
double Bending(double length) { return 12 * kModulus * kInertia / (length * length * length); }

struct SpreadCase {
  const char* what;
  std::function<TestFrame()> frame;
  std::optional<StiffnessSpread> expected;
};
void PrintTo(const SpreadCase& c, std::ostream* out) { *out << c.what; }

// Clamped at the origin, a 6 m beam and then one of 2 mm; the tip may hold a spring.
TestFrame ShortTip(const std::string& tipCode = "000", const std::string& spring = "") {
  TestFrame frame;
  frame.Node("0", "0", "111");
  frame.Node("6", "0");
  frame.Node("6.002", "0", tipCode, spring);
  frame.Beam(1, 2);
  frame.Beam(2, 3);
  return frame;
}

class WidestSpread : public testing::TestWithParam<SpreadCase> {};

TEST_P(WidestSpread, IsTheOneWorkedOutByHand) {
  const std::optional<StiffnessSpread> spread = WidestStiffnessSpread(GetParam().frame().Numbers());
  const std::optional<StiffnessSpread>& expected = GetParam().expected;
  ASSERT_EQ(spread.has_value(), expected.has_value());
  if (!spread) return;
  EXPECT_EQ(spread->kind, expected->kind);
  EXPECT_EQ(spread->node, expected->node);
  EXPECT_EQ(spread->stiffer, expected->stiffer);
  EXPECT_EQ(spread->softer, expected->softer);
  EXPECT_NEAR(spread->ratio / expected->ratio, 1, 1e-9);
}

using Kind = StiffnessSpread::Kind;

INSTANTIATE_TEST_SUITE_P(
    Frames, WidestSpread,
    testing::Values(
        SpreadCase{"a portal of like members", [] {
                     TestFrame frame;
                     frame.Node("0", "0", "111");
                     frame.Node("0", "3");
                     frame.Node("4", "3");
                     frame.Node("4", "0", "111");
                     for (int k = 1; k < 4; ++k) frame.Beam(k, k + 1);
                     return frame;
                   },
                   std::nullopt},
        // At node 2: the 2 mm member's 12EI/L³ over the 6 m member's EA/L.
        SpreadCase{"a short tip", [] { return ShortTip(); },
                   StiffnessSpread{Kind::members, 2, 2, 1, Bending(0.002) / Axial(6)}},
        // The tip's springs against the softer stiffness of the short member, EA/L.
        SpreadCase{"a short tip on a soft spring", [] { return ShortTip("CC0", "1"); },
                   StiffnessSpread{Kind::spring, 3, 0, 2, Axial(0.002) / 1}},
        SpreadCase{"a short tip on a spring softer than the members' spread", [] { return ShortTip("CC0", "100"); },
                   StiffnessSpread{Kind::members, 2, 2, 1, Bending(0.002) / Axial(6)}},
        // A 1 cm foundation member: its own EA/L over k·L/2, at its first end.
        SpreadCase{"a short foundation member", [] {
                     TestFrame frame;
                     frame.Node("0", "0", "111");
                     frame.Node(".01", "0");
                     frame.Foundation(1, 2);
                     return frame;
                   },
                   StiffnessSpread{Kind::foundation, 1, 1, 1, Axial(0.01) / (kFoundation * 0.01 / 2)}}),
    [](const testing::TestParamInfo<SpreadCase>& info) { return TestName(info.param.what); });

}  // namespace
