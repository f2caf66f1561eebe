#pragma once
// The one factorisation of the frame's stiffness matrix that serves every
// load case: CHOLMOD's supernodal Cholesky (L L'), with its own fill-reducing
// ordering, of the matrix scaled to a unit diagonal.
#include <Eigen/Core>
#include <Eigen/SparseCore>
#include <memory>

class StiffnessFactorisation {
 public:
  // `matrix` symmetric; only its lower triangle is read.
  explicit StiffnessFactorisation(const Eigen::SparseMatrix<double>& matrix);
  ~StiffnessFactorisation();
  StiffnessFactorisation(const StiffnessFactorisation&) = delete;
  StiffnessFactorisation& operator=(const StiffnessFactorisation&) = delete;

  // False when the matrix is not positive definite (a mechanism the check
  // did not see, or a matrix too ill-conditioned to factorise).
  bool succeeded() const { return succeeded_; }
  // CHOLMOD's rough estimate of 1 / cond of the matrix scaled to a unit
  // diagonal; 1 without unknowns.
  double reciprocalCondition() const { return reciprocalCondition_; }
  // The displacements for a block of load vectors, one column per case.
  Eigen::MatrixXd Solve(const Eigen::MatrixXd& loads) const;

 private:
  struct Cholmod;
  std::unique_ptr<Cholmod> cholmod_;
  Eigen::Index size_;
  Eigen::VectorXd scale_;  // 1 / sqrt of the diagonal
  bool succeeded_ = false;
  double reciprocalCondition_ = 1;
};
