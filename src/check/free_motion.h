#pragma once
// Whether a stiffness matrix is singular, and a motion that costs no energy
// when it is.
//
// The matrix is first scaled to a unit diagonal (D^-1/2 K D^-1/2): the
// tolerance then no longer depends on the units or on how stiff the frame is
// as a whole, nor on stiff springs beside soft members. A free motion leaves a
// pivot of the factorisation at the level of the rounding, far below the
// pivots of any frame the analysis could solve.
#include <optional>
#include <vector>

#include <Eigen/Core>
#include <Eigen/SparseCore>

struct FreeMotions {
  // Unknowns that nothing stiffens at all (a node no member reaches): each
  // one alone is a free motion.
  std::vector<int> unstiffened;
  // One more free motion of the rest, over all unknowns (0 on the
  // unstiffened ones), when the rest is singular too.
  std::optional<Eigen::VectorXd> motion;
};

// `matrix` is symmetric and positive semi-definite, as a stiffness matrix is.
FreeMotions FindFreeMotions(const Eigen::SparseMatrix<double>& matrix);
