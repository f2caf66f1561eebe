#pragma once
// The forces and displacements inside a member once its ends' displacements
// are known, in the member's own axes: N positive in tension; M positive
// where it stretches the fibre on the side of negative y' (for a member drawn
// from left to right, the bottom fibre: sagging positive); V = dM/dx'.
#include <Eigen/Core>
#include <vector>

#include "structure/member_element.h"

struct SectionState {
  double x = 0;       // m from the first end
  double normal = 0;  // N, kN
  double shear = 0;   // V, kN
  double moment = 0;  // M, kN·m
  double across = 0;  // displacement along y', m
};

class MemberSections {
 public:
  // `ends`: both ends' displacements in member axes; `along`, `across`: the
  // uniform load in kN/m along x' and y'.
  MemberSections(const MemberElement& element, const ElementVector& ends, double along, double across);

  // Forces the nodes put on the member at its ends, member axes (x1 y1 r1 x2 y2 r2).
  const ElementVector& endForces() const { return endForces_; }
  double length() const { return length_; }
  // The section at `x` (0 to the length).
  SectionState At(double x) const;
  // The distance from the first end of the section with the largest |M|
  // (the first of equal ones).
  double LargestMomentAt() const;
  // The same for the largest |displacement across| (a foundation's settlement).
  double LargestAcrossAt() const;
  // What the foundation puts on the member, summed: forces along x' and y'
  // (kN) and the moment about the first end (kN·m), member axes.
  Eigen::Vector3d SoilResultant() const;

 private:
  struct Piece {
    double start = 0;  // x of its first node
    ElementVector ends;
    ElementVector forces;
  };
  const Piece& PieceAt(double x) const;
  std::vector<double> Candidates() const;

  double length_;
  double pieceLength_;
  double foundation_;
  BeamStiffnesses beam_;
  double along_;
  double across_;
  ElementVector endForces_;
  std::vector<Piece> pieces_;
};
