#include "solve/stiffness_factorisation.h"

#include <Eigen/CholmodSupport>
#include <cmath>

namespace {

// CHOLMOD's supernodal LL', with its estimate of the reciprocal condition
// number: (min diag L / max diag L)².
class SupernodalCholesky : public Eigen::CholmodSupernodalLLT<Eigen::SparseMatrix<double>, Eigen::Lower> {
 public:
  double ReciprocalCondition() { return cholmod_rcond(m_cholmodFactor, &cholmod()); }
};

}  // namespace

struct StiffnessFactorisation::Cholmod {
  SupernodalCholesky llt;
};

// The matrix is factorised scaled to a unit diagonal, D^-½ K D^-½: the
// condition estimate then speaks of the frame, not of its units or of a stiff
// spring beside soft members.
StiffnessFactorisation::StiffnessFactorisation(const Eigen::SparseMatrix<double>& matrix)
    : cholmod_(std::make_unique<Cholmod>()), size_(matrix.rows()) {
  if (size_ == 0) {
    succeeded_ = true;
    return;
  }
  scale_ = matrix.diagonal().cwiseMax(0).cwiseSqrt().cwiseInverse();
  if (!scale_.allFinite()) return;  // an unknown nothing stiffens
  // The lower triangle alone: CHOLMOD reads no more than it needs.
  const Eigen::SparseMatrix<double> lower = matrix.triangularView<Eigen::Lower>();
  const Eigen::SparseMatrix<double> scaled = scale_.asDiagonal() * lower * scale_.asDiagonal();
  cholmod_->llt.compute(scaled);
  succeeded_ = cholmod_->llt.info() == Eigen::Success;
  if (succeeded_) reciprocalCondition_ = cholmod_->llt.ReciprocalCondition();
}

StiffnessFactorisation::~StiffnessFactorisation() = default;

Eigen::MatrixXd StiffnessFactorisation::Solve(const Eigen::MatrixXd& loads) const {
  if (size_ == 0) return Eigen::MatrixXd(0, loads.cols());
  const Eigen::MatrixXd scaled = scale_.asDiagonal() * loads;
  return scale_.asDiagonal() * cholmod_->llt.solve(scaled);
}
