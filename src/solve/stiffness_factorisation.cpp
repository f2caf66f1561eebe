#include "solve/stiffness_factorisation.h"

#include <Eigen/CholmodSupport>

struct StiffnessFactorisation::Cholmod {
  Eigen::CholmodSupernodalLLT<Eigen::SparseMatrix<double>, Eigen::Lower> llt;
};

StiffnessFactorisation::StiffnessFactorisation(const Eigen::SparseMatrix<double>& matrix)
    : cholmod_(std::make_unique<Cholmod>()), size_(matrix.rows()) {
  if (size_ == 0) {
    succeeded_ = true;
    return;
  }
  cholmod_->llt.compute(matrix);
  succeeded_ = cholmod_->llt.info() == Eigen::Success;
}

StiffnessFactorisation::~StiffnessFactorisation() = default;

Eigen::MatrixXd StiffnessFactorisation::Solve(const Eigen::MatrixXd& loads) const {
  if (size_ == 0) return Eigen::MatrixXd(0, loads.cols());
  return cholmod_->llt.solve(loads);
}
