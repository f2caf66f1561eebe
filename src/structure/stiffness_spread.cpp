#include "structure/stiffness_spread.h"

#include <cmath>
#include <vector>

#include "structure/rigid_bodies.h"

namespace {

// The extremes of one kind of stiffness at a node, with their members.
struct Extreme {
  double value = 0;
  int member = 0;
};

struct NodeStiffness {
  Extreme stiffestMember;     // by its larger translational stiffness
  Extreme softestMember;      // the same
  Extreme softestTranslation;  // the smallest of EA/L and 12EI/L³
  Extreme softestRotation;     // 4EI/L
};

void Lower(Extreme& extreme, double value, int member) {
  if (extreme.member == 0 || value < extreme.value) extreme = {value, member};
}
void Raise(Extreme& extreme, double value, int member) {
  if (extreme.member == 0 || value > extreme.value) extreme = {value, member};
}

double LengthOf(const NumericFrame& frame, const NumericMember& member) {
  const Point& a = *frame.node(*member.firstNode).point;
  const Point& b = *frame.node(*member.secondNode).point;
  return std::hypot(b.x - a.x, b.y - a.y);
}

std::vector<NodeStiffness> StiffnessAtNodes(const NumericFrame& frame, double modulus) {
  std::vector<NodeStiffness> nodes(static_cast<std::size_t>(frame.nodeCount()));
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const NumericMember& member = frame.member(i);
    if (!JoinsItsNodes(frame, member)) continue;
    const SectionProperties& section = *frame.PropertiesOf(member);
    const double length = LengthOf(frame, member);
    const double axial = modulus * section.area / length;
    const double bending = 12 * modulus * section.inertia / (length * length * length);
    const double turning = 4 * modulus * section.inertia / length;
    for (const int end : {*member.firstNode, *member.secondNode}) {
      NodeStiffness& node = nodes[static_cast<std::size_t>(end - 1)];
      Raise(node.stiffestMember, std::max(axial, bending), i);
      Lower(node.softestMember, std::max(axial, bending), i);
      Lower(node.softestTranslation, std::min(axial, bending), i);
      Lower(node.softestRotation, turning, i);
    }
  }
  return nodes;
}

void Widen(std::optional<StiffnessSpread>& widest, const StiffnessSpread& spread) {
  if (spread.ratio > kSinglePrecisionSpread && (!widest || spread.ratio > widest->ratio)) widest = spread;
}

void SpreadOfSprings(const NumericFrame& frame, const std::vector<NodeStiffness>& nodes,
                     std::optional<StiffnessSpread>& widest) {
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    const NumericNode& node = frame.node(i);
    if (!node.restraint || !node.springConstant) continue;
    const NodeStiffness& at = nodes[static_cast<std::size_t>(i - 1)];
    for (const Direction direction : kDirections) {
      if (node.restraint->at(direction) != Hold::spring) continue;
      const Extreme& members = direction == Direction::rotation ? at.softestRotation : at.softestTranslation;
      if (members.member == 0) continue;
      Widen(widest, {StiffnessSpread::Kind::spring, i, 0, members.member, members.value / *node.springConstant});
    }
  }
}

void SpreadOfFoundations(const NumericFrame& frame, const std::vector<NodeStiffness>& nodes,
                         std::optional<StiffnessSpread>& widest) {
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const NumericMember& member = frame.member(i);
    if (!member.foundationModulus || !JoinsItsNodes(frame, member)) continue;
    const double halfSpring = *member.foundationModulus * LengthOf(frame, member) / 2;
    for (const int end : {*member.firstNode, *member.secondNode}) {
      const Extreme& members = nodes[static_cast<std::size_t>(end - 1)].softestTranslation;
      Widen(widest, {StiffnessSpread::Kind::foundation, end, i, members.member, members.value / halfSpring});
    }
  }
}

}  // namespace

std::optional<StiffnessSpread> WidestStiffnessSpread(const NumericFrame& frame) {
  std::optional<StiffnessSpread> widest;
  if (!frame.elasticModulus) return widest;
  const std::vector<NodeStiffness> nodes = StiffnessAtNodes(frame, *frame.elasticModulus);
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    const NodeStiffness& at = nodes[static_cast<std::size_t>(i - 1)];
    if (at.stiffestMember.member == 0) continue;
    Widen(widest, {StiffnessSpread::Kind::members, i, at.stiffestMember.member, at.softestMember.member,
                   at.stiffestMember.value / at.softestMember.value});
  }
  SpreadOfSprings(frame, nodes, widest);
  SpreadOfFoundations(frame, nodes, widest);
  return widest;
}
