#pragma once
// A member as the analysis sees it: its stiffness in its own axes, the end
// forces of a uniform load with both ends held, and, for a member on a
// Winkler foundation, what happens inside it.
//
// A "T" member is one Timoshenko beam, exact for loads at its ends and for a
// uniform load. A "W" member is cut into equal pieces, each a Timoshenko beam
// on its consistent foundation matrix, short enough against the foundation's
// characteristic length 1/λ (λ = (k / 4EI)^¼) that the member agrees with the
// closed-form beam on an elastic foundation; the pieces' inner nodes are
// condensed away, so the member still joins the frame at its two ends only.
#include <Eigen/Core>

#include "structure/frame_element.h"

// λ·h of one piece at most: the member then agrees with the closed form to
// about 2e-5, far within 0.1 %.
inline constexpr double kFoundationPieceLength = 0.25;

struct MemberElement {
  Point a;
  Point b;
  double length = 0;
  BeamStiffnesses beam;
  double foundation = 0;  // kN/m per metre of member; 0 without foundation
  int pieces = 1;
  ElementMatrix rotation;  // frame axes to member axes
  ElementMatrix local;     // member axes, the inside condensed
  // End forces (member axes, put by the nodes on the member) with both ends
  // held, under 1 kN/m along x' and along y'.
  ElementVector heldAlong;
  ElementVector heldAcross;
  // The inner nodes' displacements (3 per node, member axes):
  // insideOfLoads · (along, across) − insideOfEnds · (the ends' displacements).
  Eigen::MatrixXd insideOfEnds;   // 3 (pieces − 1) × 6
  Eigen::MatrixXd insideOfLoads;  // 3 (pieces − 1) × 2

  double pieceLength() const { return length / pieces; }
  // The member's stiffness in the frame's axes.
  ElementMatrix FrameStiffness() const { return rotation.transpose() * local * rotation; }
  // The held end forces of a uniform load (kN/m) along x' and y', member axes.
  ElementVector HeldEndForces(double along, double across) const { return heldAlong * along + heldAcross * across; }
};

// `a` and `b` distinct points; `foundation` 0 for a member without one.
MemberElement MakeMemberElement(const Point& a, const Point& b, const BeamStiffnesses& beam, double foundation);

// The number of pieces a foundation member is cut into.
int FoundationPieces(double length, double bending, double foundation);

// One piece's own matrix and held end forces, in member axes.
ElementMatrix PieceStiffness(const MemberElement& element);
ElementVector PieceHeldEndForces(const MemberElement& element, double along, double across);

// The displacements of all piece nodes, 3 (pieces + 1), member axes, from
// the ends' displacements (member axes) and the uniform load.
Eigen::VectorXd PieceNodeDisplacements(const MemberElement& element, const ElementVector& ends, double along,
                                       double across);
