#include "check/stability_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "structure/frame_stiffness.h"
#include "check/free_motion.h"
#include "check/rule_support.h"

namespace {

const char* MotionWords(Direction direction) {
  switch (direction) {
    case Direction::x:
      return " è libero di traslare in x";
    case Direction::y:
      return " è libero di traslare in y";
    case Direction::rotation:
      return " è libero di ruotare";
  }
  return "";
}

Finding MechanismAt(const UnknownOwner& owner, const FrameLines& lines, bool leftOut) {
  std::string message = "il telaio è labile: il nodo " + std::to_string(owner.node) + MotionWords(owner.direction);
  if (leftOut) message += " (la prova ha tralasciato i dati non validi)";
  return ErrorAt(lines.node(owner.node).restraint, std::move(message));
}

// The length by which a rotation is weighed against displacements: the
// diagonal of the box around the nodes. A turn about a point of the frame
// moves no node farther than it turns times this length, so such a motion is
// named as a rotation.
double FrameSize(const CheckedFrame& frame) {
  std::optional<Point> low;
  std::optional<Point> high;
  for (int i = 1; i <= frame.model.nodeCount(); ++i) {
    const std::optional<Point>& point = frame.point(i);
    if (!point) continue;
    low = low ? Point{std::min(low->x, point->x), std::min(low->y, point->y)} : *point;
    high = high ? Point{std::max(high->x, point->x), std::max(high->y, point->y)} : *point;
  }
  const double size = low ? std::hypot(high->x - low->x, high->y - low->y) : 0;
  return size > 0 ? size : 1;
}

// The unknown that moves most in `motion`; among those that move as much
// (within rounding), the lowest node, then x, y, rotation.
int LargestUnknown(const Eigen::VectorXd& motion, const FrameUnknowns& unknowns, double frameSize) {
  const auto weight = [&](int unknown) {
    const double size =
        unknowns.owners[static_cast<std::size_t>(unknown)].direction == Direction::rotation ? frameSize : 1;
    return std::abs(motion(unknown)) * size;
  };
  double largest = 0;
  for (int u = 0; u < unknowns.count(); ++u) largest = std::max(largest, weight(u));
  constexpr double kSameMotion = 1 - 1e-6;
  int chosen = 0;
  for (int u = unknowns.count() - 1; u >= 0; --u) {  // unknowns go by node, then direction
    if (weight(u) >= kSameMotion * largest) chosen = u;
  }
  return chosen;
}

// Each node that nothing stiffens, named once by its first free direction.
void AddUnstiffened(const std::vector<int>& unstiffened, const FrameStiffness& stiffness, const FrameLines& lines,
                    std::vector<Finding>& findings) {
  int lastNode = 0;
  for (const int unknown : unstiffened) {
    const UnknownOwner& owner = stiffness.unknowns.owners[static_cast<std::size_t>(unknown)];
    if (owner.node == lastNode) continue;
    lastNode = owner.node;
    findings.push_back(MechanismAt(owner, lines, stiffness.leftOut));
  }
}

}  // namespace

std::vector<Finding> Mechanisms(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  if (model.nodeCount() == 0) return findings;
  const std::optional<FrameStiffness> stiffness = AssembleFrameStiffness(BuildNumericFrame(frame.model));
  if (!stiffness) {
    findings.push_back(
        WarningAt(lines.elasticModulus,
                  "la prova di labilità non è stata eseguita: il modulo elastico non è un numero positivo"));
    return findings;
  }
  const FreeMotions motions = FindFreeMotions(stiffness->matrix);
  AddUnstiffened(motions.unstiffened, *stiffness, lines, findings);
  if (motions.motion) {
    const int unknown = LargestUnknown(*motions.motion, stiffness->unknowns, FrameSize(frame));
    findings.push_back(
        MechanismAt(stiffness->unknowns.owners[static_cast<std::size_t>(unknown)], lines, stiffness->leftOut));
  }
  return findings;
}
