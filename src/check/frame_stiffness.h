#pragma once
// The stiffness matrix of the frame over its free unknowns: the members, their
// Winkler foundations and the elastic restraints, each added by a function of
// its own. Units kN and m.
#include <optional>
#include <Eigen/SparseCore>

#include "check/frame_unknowns.h"
#include "model/frame_model.h"

struct FrameStiffness {
  FrameUnknowns unknowns;
  Eigen::SparseMatrix<double> matrix;  // symmetric, count() x count() of the unknowns
  // Data that are not valid were left out (members, foundations, springs,
  // restraint codes): their own findings say which.
  bool leftOut = false;
};

// Empty when the test cannot be made at all: the elastic modulus is not a
// positive number.
std::optional<FrameStiffness> AssembleFrameStiffness(const FrameModel& model);
