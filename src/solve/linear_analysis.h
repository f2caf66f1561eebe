#pragma once
// The linear static analysis of a frame: the stiffness matrix assembled and
// factorised once, then every load case solved against that one
// factorisation, a block of cases at a time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solve/case_results.h"
#include "solve/stiffness_factorisation.h"
#include "structure/frame_members.h"
#include "structure/frame_stiffness.h"
#include "structure/numeric_frame.h"

class LinearAnalysis {
 public:
  // `frame` must outlive the analysis. `poisson` gives the shear modulus.
  LinearAnalysis(const NumericFrame& frame, double poisson = kDefaultPoisson);

  // Why there are no results, in Italian; empty when there are.
  const std::optional<std::string>& failure() const { return failure_; }
  // A warning when the factorisation finds the matrix ill-conditioned.
  const std::optional<std::string>& conditionWarning() const { return conditionWarning_; }
  const NumericFrame& frame() const { return frame_; }
  const FrameMembers& members() const { return members_; }
  int unknownCount() const { return stiffness_ ? stiffness_->unknowns.count() : 0; }

  // Cases `first` to `first + count − 1` (from 1), solved together.
  std::vector<CaseResults> SolveCases(int first, int count) const;

 private:
  const NumericFrame& frame_;
  FrameMembers members_;
  std::optional<FrameStiffness> stiffness_;
  std::unique_ptr<StiffnessFactorisation> factorisation_;
  std::optional<std::string> failure_;
  std::optional<std::string> conditionWarning_;
};

// Below this estimate of 1 / cond (of the matrix with a unit diagonal) the
// results may keep few digits: the report warns.
inline constexpr double kIllConditioned = 1e-10;

// How many cases are solved together: enough for the solves to run as
// blocks, few enough that the block's displacements stay small.
inline constexpr int kCasesPerSolve = 32;
