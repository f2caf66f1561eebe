/*
 * Builds the 6x6 stiffness matrices of one straight member and of the elastic bed beneath it.
 * BeamStiffness and FoundationStiffness each fill a matrix in the member's own axes, where bending
 * and the bed touch only the transverse displacements and rotations, and then turn it into the
 * frame's axes.
 */
#include "check/frame_element.h"

#include <cmath>

namespace {

// Turns a matrix in the member's own axes (x along the member) into the frame's.
ElementMatrix InFrameAxes(const ElementMatrix& local, const Point& a, const Point& b) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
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
  // The rotation takes frame displacements into the member's axes, and its transpose takes the
  // resulting forces back. A member from (0, 0) to (0, 3) has c = 0 and s = 1, so its axial
  // stiffness lands on y1 and y2.
  return rotation.transpose() * local * rotation;
}

// Places a matrix over the transverse unknowns (y1 r1 y2 r2) into the six.
ElementMatrix OnTransverseUnknowns(const Eigen::Matrix4d& transverse) {
  constexpr int kUnknown[4] = {1, 2, 4, 5};
  ElementMatrix full = ElementMatrix::Zero();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) full(kUnknown[i], kUnknown[j]) = transverse(i, j);
  }
  return full;
}

}  // namespace

ElementMatrix BeamStiffness(const Point& a, const Point& b, double axialStiffness, double bendingStiffness) {
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  const double axial = axialStiffness / l;
  const double ei = bendingStiffness;
  Eigen::Matrix4d bending;
  bending << 12 * ei / (l * l * l), 6 * ei / (l * l), -12 * ei / (l * l * l), 6 * ei / (l * l),  //
      6 * ei / (l * l), 4 * ei / l, -6 * ei / (l * l), 2 * ei / l,                               //
      -12 * ei / (l * l * l), -6 * ei / (l * l), 12 * ei / (l * l * l), -6 * ei / (l * l),       //
      6 * ei / (l * l), 2 * ei / l, -6 * ei / (l * l), 4 * ei / l;
  ElementMatrix local = OnTransverseUnknowns(bending);
  local(0, 0) = axial;
  local(3, 3) = axial;
  local(0, 3) = -axial;
  local(3, 0) = -axial;
  return InFrameAxes(local, a, b);
}

ElementMatrix FoundationStiffness(const Point& a, const Point& b, double modulus) {
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  Eigen::Matrix4d spread;
  spread << 156, 22 * l, 54, -13 * l,  //
      22 * l, 4 * l * l, 13 * l, -3 * l * l,  //
      54, 13 * l, 156, -22 * l,               //
      -13 * l, -3 * l * l, -22 * l, 4 * l * l;
  // The translation entries 156 + 54 + 54 + 156 sum to 420, so a unit settlement of the whole beam
  // meets a total force of modulus * l.
  return InFrameAxes(OnTransverseUnknowns(spread * (modulus * l / 420)), a, b);
}
