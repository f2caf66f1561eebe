// The geometry and numbers of the results' drawing, against shapes and
// values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "draw/diagram_geometry.h"
#include "draw/result_values.h"

namespace {

void ExpectPoint(PicturePoint actual, PicturePoint expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(ResultValues, ThreeSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},         {12.345, "12.3"},  {-4.5649, "-4.56"}, {1234, "1230"},    {0.0123456, "0.0123"},
      {999.6, "1000"},  {9.996, "10.0"},   {90, "90.0"},       {-0.0004, "-0.000400"}, {137.2, "137"},
      {1e-300 * 1e-300, "0"}, {NAN, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ThreeDigits(c.value), c.text) << c.value;
}

TEST(ResultValues, RoundFactorsAndScales) {
  EXPECT_EQ(RoundUp125(0.7), 1);
  EXPECT_EQ(RoundUp125(1), 1);
  EXPECT_EQ(RoundUp125(1.01), 2);
  EXPECT_EQ(RoundUp125(37), 50);
  EXPECT_EQ(RoundUp125(51), 100);
  EXPECT_EQ(RoundDown125(0.7), 0.5);
  EXPECT_EQ(RoundDown125(2), 2);
  EXPECT_EQ(RoundDown125(4.9), 2);
  EXPECT_EQ(RoundDown125(730), 500);
  // A 6 m frame whose largest displacement is 3 mm: 0.6 m / 3 mm = 200.
  EXPECT_DOUBLE_EQ(ExaggerationFactor(6, 0.003), 200);
  // 0.6 m / 2.5 mm = 240: the round factor below it, so the shape stays within a tenth.
  EXPECT_DOUBLE_EQ(ExaggerationFactor(6, 0.0025), 200);
  EXPECT_EQ(ExaggerationFactor(6, 0), 1);
  // 90 kN·m drawn about 1.2 cm long: 75 kN·m a centimetre, rounded up to 100.
  EXPECT_EQ(UnitsPerCentimetre(90, 1.2), 100);
  EXPECT_EQ(UnitsPerCentimetre(0, 1.2), 0);
}

TEST(DiagramGeometry, TheMembersOwnAcrossOnThePicture) {
  // y' stands a quarter turn counter-clockwise from x' in the frame (y upward),
  // so on the picture (y downward): up for a member drawn left to right.
  ExpectPoint(PicturePoint{} + AcrossOnPicture({0, 0}, {10, 0}), {0, -1});
  ExpectPoint(PicturePoint{} + AcrossOnPicture({10, 0}, {0, 0}), {0, 1});
  // A column drawn from its foot upward: y' to its left.
  ExpectPoint(PicturePoint{} + AcrossOnPicture({0, 10}, {0, 0}), {-1, 0});
}

TEST(DiagramGeometry, OutlineRunsAlongTheMemberAndBackThroughTheOrdinates) {
  // A parabola 0, 10, 0 over a member 10 m long drawn 100 px, 2 px a unit, downward.
  const std::vector<MemberValue> values{{0, 0}, {5, 10}, {10, 0}};
  const std::vector<PicturePoint> outline = DiagramOutline({0, 0}, {100, 0}, 10, values, 2, {0, 1});
  ASSERT_EQ(outline.size(), 5u);
  ExpectPoint(outline[0], {0, 0});
  ExpectPoint(outline[1], {100, 0});
  ExpectPoint(outline[2], {100, 0});
  ExpectPoint(outline[3], {50, 20});
  ExpectPoint(outline[4], {0, 0});
  // On an inclined member the ordinate stands square to it.
  const Vec side = AcrossOnPicture({0, 0}, {30, -40});  // (-0.8, -0.6)
  ExpectPoint(OrdinateTip({0, 0}, {30, -40}, 5, {2.5, -5}, 1, side), {15 + 4, -20 + 3});
}

TEST(DiagramGeometry, DeformedCurveMovesEachPointByItsDisplacement) {
  // A horizontal member 4 m long, its points moved across (y') and along (x').
  const std::vector<MemberDisplacement> moves{{0, 0, 0}, {2, 0.001, -0.002}, {4, 0.002, -0.004}};
  const std::vector<Point> curve = DeformedCurve({1, 1}, {5, 1}, moves, 100);
  ASSERT_EQ(curve.size(), 3u);
  EXPECT_NEAR(curve[0].x, 1, 1e-12);
  EXPECT_NEAR(curve[0].y, 1, 1e-12);
  EXPECT_NEAR(curve[1].x, 3.1, 1e-12);
  EXPECT_NEAR(curve[1].y, 0.8, 1e-12);
  EXPECT_NEAR(curve[2].x, 5.2, 1e-12);
  EXPECT_NEAR(curve[2].y, 0.6, 1e-12);
  // A column from (0, 0) up to (0, 3): y' points to the left (−x).
  const std::vector<Point> column = DeformedCurve({0, 0}, {0, 3}, {{3, 0.01, 0.02}}, 10);
  EXPECT_NEAR(column[0].x, -0.2, 1e-12);
  EXPECT_NEAR(column[0].y, 3.1, 1e-12);
}

TEST(DiagramGeometry, DisplacementsInMemberAxes) {
  // A column drawn upward: frame x is its −y', frame y its x'.
  const MemberDisplacement column = InMemberAxes({0, 0}, {0, 3}, 0.01, 0.02);
  EXPECT_NEAR(column.along, 0.02, 1e-12);
  EXPECT_NEAR(column.across, -0.01, 1e-12);
  // A member at 45°.
  const MemberDisplacement inclined = InMemberAxes({0, 0}, {1, 1}, 1, 0);
  EXPECT_NEAR(inclined.along, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(inclined.across, -std::sqrt(0.5), 1e-12);
}

TEST(DiagramGeometry, AlongDisplacementOfABarUnderItsOwnLoad) {
  // Held at both ends under p along it: u(L/2) = p L² / (8 EA).
  const double length = 6, load = 10, axial = 1e6;
  EXPECT_NEAR(AlongDisplacement(0, 0, length, load, axial, 3), load * length * length / (8 * axial), 1e-15);
  // Without a load: the straight line between the ends.
  EXPECT_NEAR(AlongDisplacement(0.001, 0.004, length, 0, axial, 2), 0.002, 1e-15);
  EXPECT_EQ(AlongDisplacement(0.001, 0.004, length, load, axial, 0), 0.001);
}

}  // namespace
