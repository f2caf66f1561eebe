#include "structure/member_sections.h"

#include <algorithm>
#include <cmath>

namespace {

// The section just behind a piece's first node, from the force the node puts
// on it: N = −Fx, V = Fy, M = −Mz.
SectionState StartOf(const ElementVector& forces) { return {0, -forces(0), forces(1), -forces(2), 0}; }

// Cubic interpolation of the displacement across between two nodes.
double Hermite(const ElementVector& ends, double t, double h) {
  const double s = t / h;
  const double s2 = s * s;
  const double s3 = s2 * s;
  return (1 - 3 * s2 + 2 * s3) * ends(1) + (s - 2 * s2 + s3) * h * ends(2) + (3 * s2 - 2 * s3) * ends(4) +
         (s3 - s2) * h * ends(5);
}

}  // namespace

MemberSections::MemberSections(const MemberElement& element, const ElementVector& ends, double along, double across)
    : length_(element.length),
      pieceLength_(element.pieceLength()),
      foundation_(element.foundation),
      beam_(element.beam),
      along_(along),
      across_(across) {
  endForces_ = element.local * ends + element.HeldEndForces(along, across);
  const Eigen::VectorXd nodes = PieceNodeDisplacements(element, ends, along, across);
  const ElementMatrix piece = PieceStiffness(element);
  const ElementVector held = PieceHeldEndForces(element, along, across);
  pieces_.reserve(static_cast<std::size_t>(element.pieces));
  for (int j = 0; j < element.pieces; ++j) {
    Piece p;
    p.start = j * element.pieceLength();
    p.ends = nodes.segment<6>(3 * j);
    p.forces = element.pieces == 1 ? endForces_ : ElementVector(piece * p.ends + held);
    pieces_.push_back(p);
  }
}

const MemberSections::Piece& MemberSections::PieceAt(double x) const {
  const auto j = static_cast<std::size_t>(std::clamp(static_cast<int>(x / pieceLength_), 0, static_cast<int>(pieces_.size()) - 1));
  return pieces_[j];
}

// Within a piece the load across is the member's less the soil's, k·v, with v
// taken straight between the piece's nodes; without soil it is exact.
SectionState MemberSections::At(double x) const {
  const Piece& piece = PieceAt(x);
  const double t = x - piece.start;
  const double h = pieceLength_;
  const double k = foundation_;
  const double va = piece.ends(1);
  const double dv = (piece.ends(4) - va) / h;
  const SectionState start = StartOf(piece.forces);
  SectionState s;
  s.x = x;
  if (x >= length_) {  // the second end, as the node holds it
    s.normal = endForces_(3);
    s.shear = -endForces_(4);
    s.moment = endForces_(5);
    s.across = piece.ends(4);
    return s;
  }
  s.normal = start.normal - along_ * t;
  s.shear = start.shear + across_ * t - k * (va * t + dv * t * t / 2);
  s.moment = start.moment + start.shear * t + across_ * t * t / 2 - k * (va * t * t / 2 + dv * t * t * t / 6);
  if (k == 0) {
    // The Timoshenko beam: θ' = M / EI and v' = θ − V / (G·As).
    const BeamStiffnesses& beam = beam_;
    const double bent = (start.moment * t * t / 2 + start.shear * t * t * t / 6 + across_ * t * t * t * t / 24) / beam.bending;
    const double sheared = beam.shear > 0 ? (start.shear * t + across_ * t * t / 2) / beam.shear : 0;
    s.across = va + piece.ends(2) * t + bent - sheared;
  } else {
    s.across = Hermite(piece.ends, t, h);
  }
  return s;
}

// Piece nodes, the member's ends, and where the shear of a piece vanishes.
std::vector<double> MemberSections::Candidates() const {
  std::vector<double> xs;
  const double h = pieceLength_;
  for (const Piece& piece : pieces_) {
    xs.push_back(piece.start);
    const double slope = across_ - foundation_ * piece.ends(1);
    const double shear = StartOf(piece.forces).shear;
    if (slope != 0) {
      const double t = -shear / slope;
      if (t > 0 && t < h) xs.push_back(piece.start + t);
    }
  }
  xs.push_back(length_);
  return xs;
}

double MemberSections::LargestMomentAt() const {
  double best = 0;
  double largest = -1;
  for (const double x : Candidates()) {
    const double moment = std::abs(At(x).moment);
    if (moment > largest) {
      largest = moment;
      best = x;
    }
  }
  return best;
}

double MemberSections::LargestAcrossAt() const {
  double best = 0;
  double largest = -1;
  for (int j = 0; j <= static_cast<int>(pieces_.size()); ++j) {
    const double x = j == static_cast<int>(pieces_.size()) ? length_ : j * pieceLength_;
    const double across = std::abs(At(x).across);
    if (across > largest) {
      largest = across;
      best = x;
    }
  }
  return best;
}

Eigen::Vector3d MemberSections::SoilResultant() const {
  Eigen::Vector3d sum = Eigen::Vector3d::Zero();
  if (foundation_ == 0) return sum;
  const ElementMatrix soil = LocalFoundationStiffness(pieceLength_, foundation_);
  for (const Piece& piece : pieces_) {
    const ElementVector forces = -(soil * piece.ends);
    for (int end = 0; end < 2; ++end) {
      const int o = 3 * end;
      sum(0) += forces(o);
      sum(1) += forces(o + 1);
      sum(2) += forces(o + 2) + (piece.start + end * pieceLength_) * forces(o + 1);
    }
  }
  return sum;
}
