#include "check/free_motion.h"

#include <cmath>

#include <Eigen/SparseCholesky>

namespace {

// Pivots of the scaled matrix below this are free motions. Rounding leaves a
// free motion's pivot near 1e-15; a frame stiff enough to be analysed in
// single precision keeps its smallest pivot far above 1e-7.
constexpr double kPivotTolerance = 1e-10;
// Added to the scaled diagonal, so that a pivot that rounds to exactly 0 does
// not stop the factorisation half-way.
constexpr double kShift = 1e-14;

using SparseMatrix = Eigen::SparseMatrix<double>;
using Factorisation = Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>>;

struct ScaledMatrix {
  SparseMatrix matrix;
  std::vector<int> unknowns;  // the unknown of each row
  Eigen::VectorXd scale;      // 1 / sqrt of the diagonal, per row
};

// The stiffened unknowns' matrix with unit diagonal; the others are listed.
ScaledMatrix ScaleStiffened(const SparseMatrix& matrix, std::vector<int>& unstiffened) {
  const Eigen::VectorXd diagonal = matrix.diagonal();
  std::vector<int> row(static_cast<std::size_t>(matrix.rows()), -1);
  ScaledMatrix scaled;
  for (int i = 0; i < matrix.rows(); ++i) {
    if (diagonal(i) > 0) {
      row[static_cast<std::size_t>(i)] = static_cast<int>(scaled.unknowns.size());
      scaled.unknowns.push_back(i);
    } else {
      unstiffened.push_back(i);
    }
  }
  const auto size = static_cast<Eigen::Index>(scaled.unknowns.size());
  scaled.scale.resize(size);
  for (Eigen::Index r = 0; r < size; ++r) scaled.scale(r) = 1 / std::sqrt(diagonal(scaled.unknowns[static_cast<std::size_t>(r)]));
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(static_cast<std::size_t>(matrix.nonZeros()));
  for (int column = 0; column < matrix.outerSize(); ++column) {
    const int c = row[static_cast<std::size_t>(column)];
    if (c < 0) continue;
    for (SparseMatrix::InnerIterator entry(matrix, column); entry; ++entry) {
      const int r = row[static_cast<std::size_t>(entry.row())];
      if (r >= c) entries.emplace_back(r, c, entry.value() * scaled.scale(r) * scaled.scale(c));
    }
  }
  scaled.matrix.resize(size, size);
  scaled.matrix.setFromTriplets(entries.begin(), entries.end());
  return scaled;
}

// The first pivot, in the order of elimination, that a free motion left.
std::optional<Eigen::Index> FirstVanishingPivot(const Factorisation& factorisation, Eigen::Index size) {
  const Eigen::VectorXd& pivots = factorisation.vectorD();
  for (Eigen::Index k = 0; k < size; ++k) {
    if (!(pivots(k) > kPivotTolerance)) return k;
  }
  return std::nullopt;
}

// With P K P' = L D L' and pivot k vanishing, L' w = e_k gives K P' w = P' L D e_k
// = d_k P' L e_k, about 0: P' w is the free motion. Rows behind k are not
// needed (w is 0 there). When the factorisation stopped on an exact zero, the
// rows behind it are not filled, and the pivot's own unknown is given.
Eigen::VectorXd MotionOfPivot(const Factorisation& factorisation, Eigen::Index pivot, Eigen::Index size) {
  Eigen::VectorXd w = Eigen::VectorXd::Zero(size);
  w(pivot) = 1;
  if (factorisation.info() == Eigen::Success) factorisation.matrixU().solveInPlace(w);
  return factorisation.permutationPinv() * w;
}

}  // namespace

FreeMotions FindFreeMotions(const SparseMatrix& matrix) {
  FreeMotions motions;
  const ScaledMatrix scaled = ScaleStiffened(matrix, motions.unstiffened);
  const Eigen::Index size = scaled.matrix.rows();
  if (size == 0) return motions;
  Factorisation factorisation;
  factorisation.setShift(kShift);
  factorisation.compute(scaled.matrix);
  const std::optional<Eigen::Index> pivot = FirstVanishingPivot(factorisation, size);
  if (!pivot) return motions;
  const Eigen::VectorXd motion = MotionOfPivot(factorisation, *pivot, size);
  Eigen::VectorXd full = Eigen::VectorXd::Zero(matrix.rows());
  for (Eigen::Index r = 0; r < size; ++r) full(scaled.unknowns[static_cast<std::size_t>(r)]) = motion(r) * scaled.scale(r);
  motions.motion = std::move(full);
  return motions;
}
