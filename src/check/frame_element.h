#pragma once
// The plane-frame element in the frame's axes: three unknowns at each end
// (horizontal and vertical displacement, rotation), in the order x1 y1 r1
// x2 y2 r2. Units: kN and m.
#include <Eigen/Core>

#include "check/rule_support.h"

using ElementMatrix = Eigen::Matrix<double, 6, 6>;

// A straight beam from `a` to `b` (distinct points) with axial stiffness EA
// (kN) and bending stiffness EI (kN·m²); shear deformation is left out.
ElementMatrix BeamStiffness(const Point& a, const Point& b, double axialStiffness, double bendingStiffness);

// A Winkler foundation under the beam from `a` to `b`: a spring of `modulus`
// kN/m per metre of beam (foundation width times subgrade modulus) against
// the transverse displacement, spread over the beam by the beam's own cubic
// shape functions (the consistent foundation matrix).
ElementMatrix FoundationStiffness(const Point& a, const Point& b, double modulus);
