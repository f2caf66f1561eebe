/*
 * Turns a member's geometry, beam stiffnesses and foundation into an element with two ends. The
 * member is first divided into equal pieces; if there is only one, its matrix and held forces are
 * the member's own. Otherwise the inner nodes are eliminated by solving for them in terms of the
 * ends and the load. That solution stays in the element, so inner displacements can later be
 * recovered from the ends without another factorisation.
 */
#include "structure/member_element.h"

#include <Eigen/SparseCholesky>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Block = Eigen::Matrix3d;

// The inner nodes' matrix: a chain of pieces, block tridiagonal.
Eigen::SparseMatrix<double> InsideMatrix(const ElementMatrix& piece, int inner) {
  // Each inner node is the second end of one piece and the first of the next, so both corner
  // blocks add; equal pieces give every node the same block.
  const Block diagonal = piece.bottomRightCorner<3, 3>() + piece.topLeftCorner<3, 3>();
  const Block next = piece.topRightCorner<3, 3>();
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(static_cast<std::size_t>(inner) * 27);
  for (int j = 0; j < inner; ++j) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        entries.emplace_back(3 * j + r, 3 * j + c, diagonal(r, c));
        if (j + 1 < inner) {
          entries.emplace_back(3 * j + r, 3 * (j + 1) + c, next(r, c));
          // This mirrored entry lies below the diagonal, the triangle the factorisation reads;
          // without it the inner nodes would be uncoupled.
          entries.emplace_back(3 * (j + 1) + c, 3 * j + r, next(r, c));
        }
      }
    }
  }
  Eigen::SparseMatrix<double> matrix(3 * inner, 3 * inner);
  matrix.setFromTriplets(entries.begin(), entries.end());
  return matrix;
}

// Condenses the inner nodes of a member of several pieces into its ends.
void CondenseInside(MemberElement& element) {
  // Needs at least two pieces. With exactly two, both blocks of toEnds fall in the three rows of
  // the single inner node.
  const int inner = element.pieces - 1;
  const ElementMatrix piece = PieceStiffness(element);
  // How the inner nodes hold to the ends: the first to end 1, the last to end 2.
  Eigen::MatrixXd toEnds = Eigen::MatrixXd::Zero(3 * inner, 6);
  toEnds.block<3, 3>(0, 0) = piece.bottomLeftCorner<3, 3>();
  toEnds.block<3, 3>(3 * (inner - 1), 3) = piece.topRightCorner<3, 3>();
  // The nodal loads of a unit load along x' and along y': each inner node
  // takes the share of the two pieces beside it.
  Eigen::MatrixXd innerLoads(3 * inner, 2);
  Eigen::Matrix<double, 6, 2> pieceLoads;
  // Held end forces act from the nodes on the member, so the load on the nodes is their negative.
  pieceLoads.col(0) = -PieceHeldEndForces(element, 1, 0);
  pieceLoads.col(1) = -PieceHeldEndForces(element, 0, 1);
  for (int j = 0; j < inner; ++j) innerLoads.middleRows<3>(3 * j) = pieceLoads.topRows<3>() + pieceLoads.bottomRows<3>();
  Eigen::Matrix<double, 6, 2> outerLoads;
  outerLoads.topRows<3>() = pieceLoads.topRows<3>();
  outerLoads.bottomRows<3>() = pieceLoads.bottomRows<3>();

  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::NaturalOrdering<int>> inside(
      InsideMatrix(piece, inner));
  element.insideOfEnds = inside.solve(toEnds);
  element.insideOfLoads = inside.solve(innerLoads);

  ElementMatrix outer = ElementMatrix::Zero();
  outer.topLeftCorner<3, 3>() = piece.topLeftCorner<3, 3>();
  outer.bottomRightCorner<3, 3>() = piece.bottomRightCorner<3, 3>();
  // The inner nodes' balance gives their displacements as insideOfLoads · load − insideOfEnds ·
  // ends; put into the ends' balance, it takes this product off the stiffness and the matching one
  // off the loads.
  element.local = outer - toEnds.transpose() * element.insideOfEnds;
  element.local = (element.local + element.local.transpose()) / 2;  // symmetric to the last bit
  const Eigen::Matrix<double, 6, 2> loads = outerLoads - toEnds.transpose() * element.insideOfLoads;
  element.heldAlong = -loads.col(0);
  element.heldAcross = -loads.col(1);
}

}  // namespace

// Rounds up so that no piece exceeds the limit: with foundation = 4 · bending, λ is 1, and a
// length of 2.1 gives 8.4, so 9 pieces. Bending must be above 0 when there is a foundation.
int FoundationPieces(double length, double bending, double foundation) {
  if (foundation <= 0) return 1;
  const double lambda = std::pow(foundation / (4 * bending), 0.25);
  return std::max(1, static_cast<int>(std::ceil(lambda * length / kFoundationPieceLength)));
}

ElementMatrix PieceStiffness(const MemberElement& element) {
  const double h = element.pieceLength();
  return LocalBeamStiffness(h, element.beam) + LocalFoundationStiffness(h, element.foundation);
}

ElementVector PieceHeldEndForces(const MemberElement& element, double along, double across) {
  const double h = element.pieceLength();
  ElementVector held;
  // Half the load goes to each end, with opposite end moments: h = 2 and across = 3 give −3, −1 at
  // the first end and −3, +1 at the second.
  held << -along * h / 2, -across * h / 2, -across * h * h / 12, -along * h / 2, -across * h / 2, across * h * h / 12;
  return held;
}

MemberElement MakeMemberElement(const Point& a, const Point& b, const BeamStiffnesses& beam, double foundation) {
  MemberElement element;
  element.a = a;
  element.b = b;
  element.length = std::hypot(b.x - a.x, b.y - a.y);
  element.beam = beam;
  element.foundation = foundation;
  // Set before any piece function is called, since pieceLength() divides by it.
  element.pieces = FoundationPieces(element.length, beam.bending, foundation);
  element.rotation = MemberRotation(a, b);
  if (element.pieces == 1) {
    element.local = PieceStiffness(element);
    element.heldAlong = PieceHeldEndForces(element, 1, 0);
    element.heldAcross = PieceHeldEndForces(element, 0, 1);
  } else {
    CondenseInside(element);
  }
  return element;
}

Eigen::VectorXd PieceNodeDisplacements(const MemberElement& element, const ElementVector& ends, double along,
                                       double across) {
  const int inner = element.pieces - 1;
  Eigen::VectorXd nodes(3 * (inner + 2));
  nodes.head<3>() = ends.head<3>();
  nodes.tail<3>() = ends.tail<3>();
  // With a single piece the inside matrices were never sized, so they must not be used.
  if (inner > 0)
    nodes.segment(3, 3 * inner) = element.insideOfLoads * Eigen::Vector2d(along, across) - element.insideOfEnds * ends;
  return nodes;
}
