/*
 * Builds the 6 by 6 stiffness matrices of a straight member, for its own deformation and for the
 * ground under it. Each is first written in member axes from the length and stiffnesses, then
 * turned into frame axes as R' K' R. Transverse terms enter as a 4 by 4 block; the beam adds its
 * axial terms separately, since the two do not couple.
 */
#include "structure/frame_element.h"

#include <cmath>

namespace {

// Places a matrix over the transverse unknowns (y1 r1 y2 r2) into the six.
ElementMatrix OnTransverseUnknowns(const Eigen::Matrix4d& transverse) {
  constexpr int kUnknown[4] = {1, 2, 4, 5};
  ElementMatrix full = ElementMatrix::Zero();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) full(kUnknown[i], kUnknown[j]) = transverse(i, j);
  }
  return full;
}

ElementMatrix InFrameAxes(const ElementMatrix& local, const Point& a, const Point& b) {
  const ElementMatrix rotation = MemberRotation(a, b);
  return rotation.transpose() * local * rotation;
}

double Distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

ElementMatrix LocalBeamStiffness(double l, const BeamStiffnesses& beam) {
  const double ei = beam.bending;
  // The share of shear in the deflection of a cantilever: phi = 12 EI / (G As L²).
  const double phi = beam.shear > 0 ? 12 * ei / (beam.shear * l * l) : 0;
  // Without shear stiffness phi is 0 and d is 1, so near and far become 4 EI / l and 2 EI / l. At
  // phi = 2 far is nil, and beyond that negative.
  const double d = 1 + phi;
  const double t = 12 * ei / (l * l * l * d);
  const double c = 6 * ei / (l * l * d);
  const double near = (4 + phi) * ei / (l * d);
  const double far = (2 - phi) * ei / (l * d);
  Eigen::Matrix4d bending;
  bending << t, c, -t, c,  //
      c, near, -c, far,    //
      -t, -c, t, -c,       //
      c, far, -c, near;
  ElementMatrix local = OnTransverseUnknowns(bending);
  const double axial = beam.axial / l;
  local(0, 0) = axial;
  local(3, 3) = axial;
  local(0, 3) = -axial;
  local(3, 0) = -axial;
  return local;
}

ElementMatrix LocalFoundationStiffness(double l, double modulus) {
  Eigen::Matrix4d spread;
  spread << 156, 22 * l, 54, -13 * l,         //
      22 * l, 4 * l * l, 13 * l, -3 * l * l,  //
      54, 13 * l, 156, -22 * l,               //
      -13 * l, -3 * l * l, -22 * l, 4 * l * l;
  // The displacement terms 156 + 54 + 54 + 156 sum to 420, so a uniform unit displacement meets a
  // total force of modulus · l.
  return OnTransverseUnknowns(spread * (modulus * l / 420));
}

ElementMatrix MemberRotation(const Point& a, const Point& b) {
  // Coincident points would divide zero by zero. For a = (0, 0), b = (0, 3), c is 0 and s is 1: x'
  // is the frame's y, and y' its negative x.
  const double length = Distance(a, b);
  const double c = (b.x - a.x) / length;
  const double s = (b.y - a.y) / length;
  ElementMatrix rotation = ElementMatrix::Zero();
  for (int end = 0; end < 2; ++end) {
    const int o = 3 * end;
    rotation(o, o) = c;
    rotation(o, o + 1) = s;
    rotation(o + 1, o) = -s;
    rotation(o + 1, o + 1) = c;
    rotation(o + 2, o + 2) = 1;
  }
  return rotation;
}

ElementMatrix BeamStiffness(const Point& a, const Point& b, const BeamStiffnesses& beam) {
  return InFrameAxes(LocalBeamStiffness(Distance(a, b), beam), a, b);
}

ElementMatrix FoundationStiffness(const Point& a, const Point& b, double modulus) {
  return InFrameAxes(LocalFoundationStiffness(Distance(a, b), modulus), a, b);
}
