/*
 * Turns the conditions on a group of rigid bodies into a list of named free motions.
 * NameFreeMotions scales each body with FrameOfBody, has ConditionRow write the conditions in
 * RealArithmetic and folds the rows into one triangular factor, whose singular vectors give the
 * free motions. It then takes the bodies in order: a Namer words the motions of the current body,
 * bodies that move along become companions, and only motions that leave this body still go on to
 * the next.
 */
#include "structure/motion_names.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

using Eigen::MatrixXd;
using Eigen::Vector3d;
using Eigen::VectorXd;

// How far from exact a computed motion may be and still read as exact: the
// system is well scaled, so rounding leaves errors near 1e-13.
constexpr double kSame = 1e-9;
// Also serves NodeAt and RotationOnLine as a distance, taken against the body's size.
constexpr double kMoves = 1e-7;  // a body moves in a motion (against the motion's size)

// A body as the floating-point system sees it: its unknowns are the
// displacement of its centroid and its rotation times its size.
struct BodyFrame {
  BodyParts parts;
  Point centre;
  // Stays 1 for a lone node or for nodes at one point, so that it can be divided by.
  double size = 1;
  bool lone() const { return parts.members.empty(); }
};

// The centre is the mean of the nodes that have a point, and the size the distance to the farthest
// of them: nodes at (0, 0) and (4, 0) give centre (2, 0) and size 2.
BodyFrame FrameOfBody(const NumericFrame& frame, BodyParts parts) {
  BodyFrame body;
  body.parts = std::move(parts);
  int placed = 0;
  for (const int node : body.parts.nodes) {
    if (const OptionalPoint& point = frame.node(node).point) {
      body.centre.x += point->x;
      body.centre.y += point->y;
      ++placed;
    }
  }
  if (placed == 0) return body;
  body.centre = {body.centre.x / placed, body.centre.y / placed};
  double size = 0;
  for (const int node : body.parts.nodes) {
    if (const OptionalPoint& point = frame.node(node).point)
      size = std::max(size, std::hypot(point->x - body.centre.x, point->y - body.centre.y));
  }
  if (size > 0) body.size = size;
  return body;
}

// The coefficients of the conditions on the scaled unknowns.
class RealArithmetic {
 public:
  using Value = double;
  // Keeps references only, so the frame, the body frames and the column map must outlive it.
  RealArithmetic(const NumericFrame& frame, const std::vector<BodyFrame>& frames,
                 const std::unordered_map<int, int>& column)
      : frame_(frame), frames_(frames), column_(column) {}
  Value One() const { return 1; }
  Value Negate(Value a) const { return -a; }
  Value Add(Value a, Value b) const { return a + b; }
  Value Multiply(Value a, Value b) const { return a * b; }
  Value LeverX(int node, int body) const { return Lever(node, body).x; }
  Value LeverY(int node, int body) const { return Lever(node, body).y; }
  // The unit normal, a quarter turn counter-clockwise from the member's direction: from (0, 0) to
  // (3, 4) it is (-0.8, 0.6). Both ends must stand at distinct points, since they are dereferenced
  // and their distance divides.
  std::pair<Value, Value> Normal(int member) const {
    const NumericMember& m = frame_.member(member);
    const Point& a = *frame_.node(*m.firstNode).point;
    const Point& b = *frame_.node(*m.secondNode).point;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    return {(a.y - b.y) / length, (b.x - a.x) / length};
  }

 private:
  // The arm from centroid to node in units of the body's size, thus at most 1 long, which keeps
  // the rotation's coefficients on the scale of the displacements'. A lone node turns about itself
  // and has no arm.
  Point Lever(int node, int body) const {
    const BodyFrame& own = frames_[static_cast<std::size_t>(column_.at(body))];
    const OptionalPoint& point = frame_.node(node).point;
    if (!point || own.lone()) return {};
    return {(point->x - own.centre.x) / own.size, (point->y - own.centre.y) / own.size};
  }
  const NumericFrame& frame_;
  const std::vector<BodyFrame>& frames_;
  const std::unordered_map<int, int>& column_;
};

// Adds a row of unit length to the triangular factor R by plane rotations.
void RotateIntoFactor(VectorXd row, MatrixXd& factor) {
  // A row of zeros restricts nothing and is dropped. Scaling the others leaves their solutions as
  // they were.
  const double length = row.norm();
  if (length == 0) return;
  row /= length;
  const Eigen::Index size = row.size();
  for (Eigen::Index j = 0; j < size; ++j) {
    if (row(j) == 0) continue;
    // A zero diagonal means that row j of the factor is still unused, so the rest of the row moves
    // in and the work is done.
    if (factor(j, j) == 0) {
      factor.row(j).tail(size - j) = row.tail(size - j).transpose();
      return;
    }
    // The rotation clears row(j) against the diagonal: 0.3 and 0.4 give r = 0.5, c = 0.6, s = 0.8,
    // and the diagonal becomes 0.5. What is left of the row goes on to the next column.
    const double r = std::hypot(factor(j, j), row(j));
    const double c = factor(j, j) / r;
    const double s = row(j) / r;
    for (Eigen::Index k = j; k < size; ++k) {
      const double top = c * factor(j, k) + s * row(k);
      row(k) = -s * factor(j, k) + c * row(k);
      factor(j, k) = top;
    }
    row(j) = 0;
  }
}

// A motion of one body, as (u, v, φ) of its scaled unknowns, and its words.
struct Readable {
  Vector3d vector;
  FreeMotion motion;
};

class Namer {
 public:
  Namer(const NumericFrame& frame, const BodyFrame& body, int bodyNumber)
      : frame_(frame), body_(body), bodyNumber_(bodyNumber) {}

  // A basis of `space` (3 × r, orthonormal) that reads well.
  std::vector<Readable> Basis(const MatrixXd& space) const {
    // The rank decides the wording: 3 is a wholly free body, 1 a single motion to classify, and 2
    // a plane of motions, described by its normal in (u, v, φ).
    const Eigen::Index rank = space.cols();
    if (rank == 3) return {Translation({1, 0}), Translation({0, 1}), RotationAboutNode(body_.parts.nodes.front())};
    if (rank == 1) return {Classify(space.col(0))};
    const Vector3d normal = Vector3d(space.col(0)).cross(Vector3d(space.col(1))).normalized();
    // A normal along φ alone means that no motion of the plane turns the body.
    if (std::hypot(normal(0), normal(1)) <= kSame) return {Translation({1, 0}), Translation({0, 1})};
    if (body_.lone()) return AxesOf(space);
    // The translation is the one direction of the plane without φ, at right angles to the normal;
    // a turn completes the basis.
    return {Translation({-normal(1), normal(0)}), RotationOnLine(normal)};
  }

 private:
  // A node alone moves along x, along y or turns: the axes nearest the space.
  std::vector<Readable> AxesOf(const MatrixXd& space) const {
    // The norm of a row is the length of that axis projected onto the space. It is negated so that
    // an ascending sort puts the nearest axis first.
    std::vector<std::pair<double, int>> nearness;
    for (int axis = 0; axis < 3; ++axis) nearness.emplace_back(-space.row(axis).norm(), axis);
    std::sort(nearness.begin(), nearness.end());
    std::vector<int> axes;
    for (Eigen::Index k = 0; k < space.cols(); ++k) axes.push_back(nearness[static_cast<std::size_t>(k)].second);
    // Back to the order x, y, turn, whatever the nearness was.
    std::sort(axes.begin(), axes.end());
    std::vector<Readable> readable;
    for (const int axis : axes) {
      if (axis == 2) {
        readable.push_back(RotationAboutNode(body_.parts.nodes.front()));
      } else {
        readable.push_back(Translation(axis == 0 ? Point{1, 0} : Point{0, 1}));
      }
    }
    return readable;
  }

  FreeMotion Base() const {
    FreeMotion motion;
    motion.body = bodyNumber_;
    motion.node = body_.parts.nodes.front();
    return motion;
  }

  Readable Translation(Point direction) const {
    const double length = std::hypot(direction.x, direction.y);
    direction = {direction.x / length, direction.y / length};
    // Snapping to exact axes lets the comparison with 1 below recognise them and return before the
    // search for a member.
    if (std::abs(direction.y) <= kSame) direction = {1, 0};
    if (std::abs(direction.x) <= kSame) direction = {0, 1};
    // A motion and its opposite are the same freedom, so one sign is kept: (-0.6, -0.8) becomes
    // (0.6, 0.8).
    if (direction.x < 0 || (direction.x == 0 && direction.y < 0)) direction = {-direction.x, -direction.y};
    Readable readable{Vector3d(direction.x, direction.y, 0), Base()};
    readable.motion.kind = MotionKind::translation;
    readable.motion.direction = direction;
    if (direction.x == 1 || direction.y == 1) return readable;
    for (const int member : body_.parts.members) {
      const NumericMember& m = frame_.member(member);
      const Point& a = *frame_.node(*m.firstNode).point;
      const Point& b = *frame_.node(*m.secondNode).point;
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      // The cross product over the member's length is the sine of the angle between them.
      // Direction (0.6, 0.8) and a member from (0, 0) to (3, 4) give 0.6·4 - 0.8·3 = 0, so they
      // are parallel; the first such member is kept.
      if (std::abs(direction.x * (b.y - a.y) - direction.y * (b.x - a.x)) <= kSame * length) {
        readable.motion.alongMember = member;
        break;
      }
    }
    return readable;
  }

  // The scaled unknowns of a unit turn about `centre`.
  Vector3d TurnAbout(Point centre) const {
    if (body_.lone()) return {0, 0, 1};
    return {centre.y - body_.centre.y, body_.centre.x - centre.x, body_.size};
  }

  Readable Rotation(Point centre, std::optional<int> node) const {
    Readable readable{TurnAbout(centre).normalized(), Base()};
    readable.motion.kind = MotionKind::rotation;
    readable.motion.centre = centre;
    readable.motion.centreNode = node;
    // The centre may be a node of another body; the motion then keeps the first node of its own.
    if (node && std::find(body_.parts.nodes.begin(), body_.parts.nodes.end(), *node) != body_.parts.nodes.end())
      readable.motion.node = *node;
    return readable;
  }

  Readable RotationAboutNode(int node) const {
    const OptionalPoint& point = frame_.node(node).point;
    return Rotation(point ? *point : body_.centre, node);
  }

  // The node at `centre`, if any: the body's own first, then any.
  std::optional<int> NodeAt(Point centre) const {
    const double near = kMoves * body_.size;
    const auto at = [&](int node) {
      const OptionalPoint& point = frame_.node(node).point;
      return point && std::hypot(point->x - centre.x, point->y - centre.y) <= near;
    };
    // Nodes of different bodies may share a point, hence the body's own are tried first.
    for (const int node : body_.parts.nodes) {
      if (at(node)) return node;
    }
    for (int node = 1; node <= frame_.nodeCount(); ++node) {
      if (at(node)) return node;
    }
    return std::nullopt;
  }

  Readable Classify(const Vector3d& w) const {
    const double shift = std::hypot(w(0), w(1));
    // With so little turn the centre would lie some 1e9 body sizes away, so the motion reads as a
    // translation.
    if (std::abs(w(2)) <= kSame * shift) return Translation({w(0), w(1)});
    if (body_.lone()) return RotationAboutNode(body_.parts.nodes.front());
    // Solves TurnAbout for the centre. For size 2 and w = (0, 0.6, 0.8) the turn is 0.4, and the
    // centre lies 0.6 / 0.4 = 1.5 to the left of the centroid.
    const double turn = w(2) / body_.size;
    const Point centre{body_.centre.x - w(1) / turn, body_.centre.y + w(0) / turn};
    return Rotation(centre, NodeAt(centre));
  }

  // The turns of a plane of motions with `normal` have their centres on a
  // line: about a node of the body on it, else about its point nearest the
  // centroid.
  Readable RotationOnLine(const Vector3d& normal) const {
    const double across = std::hypot(normal(0), normal(1));
    for (const int node : body_.parts.nodes) {
      const OptionalPoint& point = frame_.node(node).point;
      if (!point) continue;
      // The product of the normal with TurnAbout(point), zero when that turn belongs to the plane.
      // Divided by `across` it is the distance of the point from the line of centres.
      const double miss = normal(0) * (point->y - body_.centre.y) + normal(1) * (body_.centre.x - point->x) +
                          normal(2) * body_.size;
      if (std::abs(miss) <= kMoves * body_.size * across) return Rotation(*point, node);
    }
    // The foot of the perpendicular from the centroid: size 2 and normal (0.8, 0, 0.6) give step
    // -1.875, a centre 1.5 below the centroid, and 0.8·(-1.5) + 0.6·2 = 0 confirms it.
    const double step = -normal(2) * body_.size / (across * across);
    const Point centre{body_.centre.x - normal(1) * step, body_.centre.y + normal(0) * step};
    return Rotation(centre, NodeAt(centre));
  }

  const NumericFrame& frame_;
  const BodyFrame& body_;
  int bodyNumber_;
};

}  // namespace

std::vector<FreeMotion> NameFreeMotions(const NumericFrame& frame, const RigidBodies& bodies,
                                        const std::vector<int>& groupBodies,
                                        const std::vector<KinematicCondition>& conditions, int freeCount) {
  const int columns = 3 * static_cast<int>(groupBodies.size());
  std::vector<BodyFrame> frames;
  std::unordered_map<int, int> column;
  for (const int body : groupBodies) {
    // The body's place in the group; its three unknowns start at three times this place.
    column[body] = static_cast<int>(frames.size());
    frames.push_back(FrameOfBody(frame, PartsOfBody(frame, bodies, body)));
  }
  std::vector<FreeMotion> motions;
  // 50 bodies make 150 unknowns and are still named. From 51 on, each motion carries just the
  // first body and its first node, so that the count stays right.
  if (columns > kLargestNamedGroup) {
    for (int k = 0; k < freeCount; ++k) {
      FreeMotion motion;
      motion.body = groupBodies.front();
      motion.node = frames.front().parts.nodes.front();
      motions.push_back(motion);
    }
    return motions;
  }
  const RealArithmetic arithmetic(frame, frames, column);
  MatrixXd factor = MatrixXd::Zero(columns, columns);
  for (const KinematicCondition& condition : conditions) {
    VectorXd row = VectorXd::Zero(columns);
    // Terms are added, not assigned, since several may fall on one unknown.
    for (const auto& [at, value] : ConditionRow(condition, bodies, arithmetic, [&](int b) { return column.at(b); }))
      row(at) += value;
    RotateIntoFactor(std::move(row), factor);
  }
  // The factor has the same solutions as all the rows together, however many there were. Singular
  // values descend, so the last columns of V span the free motions; the exact count picks them,
  // not a tolerance.
  const Eigen::JacobiSVD<MatrixXd> svd(factor, Eigen::ComputeFullV);
  MatrixXd rest = svd.matrixV().rightCols(freeCount);
  for (std::size_t b = 0; b < groupBodies.size() && rest.cols() > 0; ++b) {
    // This body's share of the remaining motions. The singular values above kMoves count the
    // independent ways in which it moves.
    const MatrixXd own = rest.middleRows(3 * static_cast<Eigen::Index>(b), 3);
    const Eigen::JacobiSVD<MatrixXd> split(own, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const VectorXd& sizes = split.singularValues();
    Eigen::Index rank = 0;
    while (rank < sizes.size() && sizes(rank) > kMoves) ++rank;
    // Whatever remains must belong to the last body, so its rank comes from the count and not from
    // the threshold.
    if (b + 1 == groupBodies.size()) rank = std::min<Eigen::Index>(rest.cols(), 3);
    if (rank == 0) continue;
    const MatrixXd space = split.matrixU().leftCols(rank);
    // Maps a motion of this body to the mix of remaining motions that produces it, which gives the
    // movement of the other bodies too.
    const MatrixXd inverse = split.matrixV().leftCols(rank) *
                             sizes.head(rank).cwiseInverse().asDiagonal() * space.transpose();
    for (Readable& readable : Namer(frame, frames[b], groupBodies[b]).Basis(space)) {
      const VectorXd whole = rest * (inverse * readable.vector);
      for (std::size_t other = 0; other < groupBodies.size(); ++other) {
        if (other != b && whole.segment(3 * static_cast<Eigen::Index>(other), 3).norm() > kMoves)
          readable.motion.companions.push_back(groupBodies[other]);
      }
      motions.push_back(std::move(readable.motion));
    }
    // Keeps the combinations in which this body stands still, so that no later body names its
    // motions again. The columns stay orthonormal.
    rest = (rest * split.matrixV().rightCols(rest.cols() - rank)).eval();
  }
  return motions;
}
