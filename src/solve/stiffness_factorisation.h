#pragma once
// The one factorisation of the frame's stiffness matrix that serves every
// load case: CHOLMOD's supernodal Cholesky (K = L L'), with its own fill-
// reducing ordering.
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
  // The displacements for a block of load vectors, one column per case.
  Eigen::MatrixXd Solve(const Eigen::MatrixXd& loads) const;

 private:
  struct Cholmod;
  std::unique_ptr<Cholmod> cholmod_;
  Eigen::Index size_;
  bool succeeded_ = false;
};
