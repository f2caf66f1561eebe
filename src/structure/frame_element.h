#pragma once
// The plane-frame element: three unknowns at each end (displacement along x
// and y, rotation), in the order x1 y1 r1 x2 y2 r2. Units: kN and m.
//
// In the member's own axes x' runs from the first end to the second and y'
// stands 90° counter-clockwise from x'; in the frame's axes x runs to the
// right and y upward. Rotations are counter-clockwise positive in both.
#include <Eigen/Core>

#include "structure/model_values.h"

using ElementMatrix = Eigen::Matrix<double, 6, 6>;
using ElementVector = Eigen::Matrix<double, 6, 1>;

// What a straight beam is made of, as stiffnesses.
struct BeamStiffnesses {
  double axial = 0;    // EA, kN
  double bending = 0;  // EI, kN·m²
  double shear = 0;    // G·As, kN; 0 leaves shear deformation out
};

// The Timoshenko beam of `length` in its own axes: exact for axial, bending
// and shear deformation of a beam loaded at its ends.
ElementMatrix LocalBeamStiffness(double length, const BeamStiffnesses& beam);

// A Winkler foundation of `modulus` kN/m per metre under a beam of `length`,
// in the beam's own axes: springs against the transverse displacement only,
// spread by the cubic shape functions of the beam (the consistent matrix).
ElementMatrix LocalFoundationStiffness(double length, double modulus);

// Frame axes to member axes for both ends: u' = R u, and K = R' K' R.
ElementMatrix MemberRotation(const Point& a, const Point& b);

// The same two, in the frame's axes, for a member from `a` to `b` (distinct points).
ElementMatrix BeamStiffness(const Point& a, const Point& b, const BeamStiffnesses& beam);
ElementMatrix FoundationStiffness(const Point& a, const Point& b, double modulus);
