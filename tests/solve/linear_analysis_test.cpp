// The analysis refuses what it cannot solve and warns when the frame's matrix
// is ill-conditioned; a frame held everywhere is solved without unknowns.
#include <gtest/gtest.h>

#include "numeric_sketch.h"

namespace {

TEST(LinearAnalysis, ANodeThatNothingHoldsIsRefused) {
  NumericSketch s;
  s.Node(0, 0, "111");
  s.Node(5, 0);
  s.Node(9, 9);  // no member reaches it
  s.Beam(1, 2);
  const LinearAnalysis analysis(s.frame());
  ASSERT_TRUE(analysis.failure());
  EXPECT_NE(analysis.failure()->find("non è definita positiva"), std::string::npos);
  EXPECT_TRUE(analysis.SolveCases(1, 1).empty());
}

// Two members in line, one a million million times stiffer: the soft one
// alone holds the stiff one's far end along the axis.
TEST(LinearAnalysis, AnIllConditionedMatrixIsSaid) {
  for (const double ratio : {1.0, 1e12}) {
    NumericSketch s;
    const int stiff = s.Section(kArea * ratio, kShearArea * ratio, kInertia * ratio);
    s.Node(0, 0, "111");
    s.Node(5, 0, "011");
    s.Node(10, 0, "011");
    s.Beam(1, 2);
    s.Beam(2, 3, stiff);
    s.NodalLoad(3, 10, 0);
    const LinearAnalysis analysis(s.frame());
    ASSERT_FALSE(analysis.failure());
    EXPECT_EQ(analysis.conditionWarning().has_value(), ratio > 1) << ratio;
    // The soft member stretches PL/EA: exactly when the two are alike, to a
    // few digits only beside the stiff one, as the warning says.
    const double tolerance = ratio > 1 ? 1e-2 : 1e-9;
    EXPECT_NEAR(SolveAll(analysis).front().displacement(2)[0], 10 * 5 / kEa, tolerance * 10 * 5 / kEa);
  }
}

TEST(LinearAnalysis, AFrameHeldEverywhereHasNoUnknowns) {
  NumericSketch s;
  s.Node(0, 0, "111");
  s.Node(4, 0, "111");
  s.Beam(1, 2);
  s.MemberLoad(1, 0, -10);
  s.NodalLoad(2, 5, 0, 2);
  const LinearAnalysis analysis(s.frame());
  ASSERT_FALSE(analysis.failure());
  EXPECT_EQ(analysis.unknownCount(), 0);
  const CaseResults r = SolveAll(analysis).front();
  EXPECT_EQ(r.displacement(2), (NodeValues{0, 0, 0}));
  // Each end carries half the load and its fixed-end moment wL²/12; node 2 also its own load.
  EXPECT_NEAR(r.reactions()[0].values[1], 20, 1e-12);
  EXPECT_NEAR(r.reactions()[0].values[2], 10 * 16.0 / 12, 1e-12);
  EXPECT_NEAR(r.reactions()[1].values[0], -5, 1e-12);
  EXPECT_NEAR(r.reactions()[1].values[2], -10 * 16.0 / 12 - 2, 1e-12);
}

}  // namespace
