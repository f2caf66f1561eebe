// The plane-frame element and the Winkler foundation matrix, against what the
// mechanics of a beam says of them.
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include "structure/frame_element.h"

namespace {

constexpr double kEa = 3.15e6;    // kN: E 21000 N/mm², 0.15 m²
constexpr double kEi = 6.5625e4; // kN·m²: the same section, 0.3 x 0.5 m

// The displacements of both ends under a rigid motion of the beam from a to b:
// a translation (u, v) and a small turn t about a.
Eigen::Matrix<double, 6, 1> RigidMotion(const Point& a, const Point& b, double u, double v, double t) {
  Eigen::Matrix<double, 6, 1> motion;
  motion << u, v, t, u - t * (b.y - a.y), v + t * (b.x - a.x), t;
  return motion;
}

TEST(FrameElement, ARigidMotionNeedsNoForce) {
  for (const auto& [a, b] :
       {std::pair{Point{0, 0}, Point{4, 0}}, {Point{1, 2}, Point{1, 5}}, {Point{-1, 0.5}, Point{2, 4.5}}}) {
    const ElementMatrix stiffness = BeamStiffness(a, b, {kEa, kEi, 0});
    EXPECT_TRUE(stiffness.isApprox(stiffness.transpose()));
    for (const auto& motion : {RigidMotion(a, b, 1, 0, 0), RigidMotion(a, b, 0, 1, 0), RigidMotion(a, b, 0, 0, 1)}) {
      EXPECT_LT((stiffness * motion).norm(), 1e-9 * stiffness.norm());
    }
    // Exactly the three rigid motions are free: the rank is 3.
    EXPECT_EQ(Eigen::FullPivLU<ElementMatrix>(stiffness).setThreshold(1e-12).rank(), 3);
  }
}

// A cantilever along y, fixed at its foot: the top moves PL³/3EI under a
// transverse force and PL/EA under an axial one.
TEST(FrameElement, ACantileverBendsAndStretchesAsTheBeamTheorySays) {
  const double length = 3;
  const ElementMatrix stiffness = BeamStiffness({0, 0}, {0, length}, {kEa, kEi, 0});
  const Eigen::Matrix3d top = stiffness.bottomRightCorner<3, 3>();
  const Eigen::Vector3d displacement = top.ldlt().solve(Eigen::Vector3d(10, 20, 0));
  EXPECT_NEAR(displacement(0), 10 * length * length * length / (3 * kEi), 1e-12);
  EXPECT_NEAR(displacement(1), 20 * length / kEa, 1e-12);
  EXPECT_NEAR(displacement(2), -10 * length * length / (2 * kEi), 1e-12);  // the top turns back under +x
}

// Under a uniform transverse settlement s the foundation pushes back k·L·s in
// all; a slide along the beam it does not resist.
TEST(FrameElement, AFoundationCarriesItsWholeLengthAgainstASettlement) {
  const Point a{0, 0};
  const Point b{3, 4};  // 5 m long, across the frame's axes
  const double modulus = 2400;  // kN/m²: 0.8 m x 3 N/cm³
  const ElementMatrix foundation = FoundationStiffness(a, b, modulus);
  EXPECT_TRUE(foundation.isApprox(foundation.transpose()));
  // Transverse to the beam: the direction (-0.8, 0.6).
  const auto settlement = RigidMotion(a, b, -0.8, 0.6, 0);
  EXPECT_NEAR(settlement.dot(foundation * settlement), modulus * 5, 1e-9);
  // Along the beam the foundation holds nothing.
  const auto slide = RigidMotion(a, b, 0.6, 0.8, 0);
  EXPECT_LT((foundation * slide).norm(), 1e-9 * foundation.norm());
  // Each transverse shape costs energy: the rank is 4.
  EXPECT_EQ(Eigen::FullPivLU<ElementMatrix>(foundation).setThreshold(1e-12).rank(), 4);
}

}  // namespace
