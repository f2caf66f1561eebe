#include "structure/stiffness_spread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "structure/rigid_bodies.h"

namespace {

// The extremes of the stiffnesses met at one node, each with the member that
// gives it (0 while none has). Values and members are kept apart: 48 bytes a
// node rather than 64, on an array as long as the nodes.
struct NodeStiffness {
  enum Extreme {
    stiffestMember,      // by its larger translational stiffness
    softestMember,       // the same
    softestTranslation,  // the smallest of EA/L and 12EI/L³
    softestRotation,     // 4EI/L
    kExtremes
  };
  std::array<double, kExtremes> value{};
  std::array<int, kExtremes> member{};

  void Lower(Extreme extreme, double stiffness, int by) {
    if (member[extreme] == 0 || stiffness < value[extreme]) Set(extreme, stiffness, by);
  }
  void Raise(Extreme extreme, double stiffness, int by) {
    if (member[extreme] == 0 || stiffness > value[extreme]) Set(extreme, stiffness, by);
  }

 private:
  void Set(Extreme extreme, double stiffness, int by) {
    value[extreme] = stiffness;
    member[extreme] = by;
  }
};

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
      node.Raise(NodeStiffness::stiffestMember, std::max(axial, bending), i);
      node.Lower(NodeStiffness::softestMember, std::max(axial, bending), i);
      node.Lower(NodeStiffness::softestTranslation, std::min(axial, bending), i);
      node.Lower(NodeStiffness::softestRotation, turning, i);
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
      const NodeStiffness::Extreme softest =
          direction == Direction::rotation ? NodeStiffness::softestRotation : NodeStiffness::softestTranslation;
      if (at.member[softest] == 0) continue;
      Widen(widest,
            {StiffnessSpread::Kind::spring, i, 0, at.member[softest], at.value[softest] / *node.springConstant});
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
      const NodeStiffness& at = nodes[static_cast<std::size_t>(end - 1)];
      constexpr NodeStiffness::Extreme kSoftest = NodeStiffness::softestTranslation;
      Widen(widest, {StiffnessSpread::Kind::foundation, end, i, at.member[kSoftest], at.value[kSoftest] / halfSpring});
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
    if (at.member[NodeStiffness::stiffestMember] == 0) continue;
    Widen(widest, {StiffnessSpread::Kind::members, i, at.member[NodeStiffness::stiffestMember],
                   at.member[NodeStiffness::softestMember],
                   at.value[NodeStiffness::stiffestMember] / at.value[NodeStiffness::softestMember]});
  }
  SpreadOfSprings(frame, nodes, widest);
  SpreadOfFoundations(frame, nodes, widest);
  return widest;
}
