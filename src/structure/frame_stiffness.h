#pragma once
// The stiffness matrix of the frame over its free unknowns: the members with
// their Winkler foundations, and the elastic restraints. Units kN and m.
#include <Eigen/SparseCore>
#include <optional>

#include "structure/frame_members.h"
#include "structure/frame_unknowns.h"
#include "structure/numeric_frame.h"

struct FrameStiffness {
  FrameUnknowns unknowns;
  Eigen::SparseMatrix<double> matrix;  // symmetric, count() × count() of the unknowns, both triangles
  // Data that are not valid were left out (members, foundations, springs,
  // restraint codes).
  bool leftOut = false;
};

// Empty when there is no positive elastic modulus.
std::optional<FrameStiffness> AssembleFrameStiffness(const FrameMembers& members);
std::optional<FrameStiffness> AssembleFrameStiffness(const NumericFrame& frame);
