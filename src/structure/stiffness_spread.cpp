/*
 * Looks at each node for the widest ratio between stiffnesses that meet there and keeps the
 * largest one above the single-precision limit. The work goes in two passes over the members, each
 * filling one record of extremes per node. The first sets the members at a node against each
 * other; the second finds the softest member stiffness, against which springs and foundations are
 * then held. Every candidate ends in Widen, so the order of the passes settles ties: the earlier
 * find stays.
 */
#include "structure/stiffness_spread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "structure/rigid_bodies.h"

namespace {

// Two extremes of the stiffnesses met at one node, each with the member that
// gives it (0 while none has): 24 bytes a node. The members' own extremes and
// those that springs and foundations are held against are taken in two passes,
// so that one such array is alive at a time.
struct NodeExtremes {
  std::array<double, 2> value{};
  std::array<int, 2> member{};

  // The member number is tested first because an unused slot holds 0, and no positive stiffness
  // would ever be lower than that. The comparison is strict: members arrive in ascending order, so
  // of two equally soft ones the lower number stays.
  void Lower(std::size_t extreme, double stiffness, int by) {
    if (member[extreme] == 0 || stiffness < value[extreme]) Set(extreme, stiffness, by);
  }
  void Raise(std::size_t extreme, double stiffness, int by) {
    if (member[extreme] == 0 || stiffness > value[extreme]) Set(extreme, stiffness, by);
  }

 private:
  void Set(std::size_t extreme, double stiffness, int by) {
    value[extreme] = stiffness;
    member[extreme] = by;
  }
};

// The extremes of the first pass: members by their larger translational stiffness.
constexpr std::size_t kStiffestMember = 0;
constexpr std::size_t kSoftestMember = 1;
// Of the second: the smallest of EA/L and 12EI/L³, and of 4EI/L.
constexpr std::size_t kSoftestTranslation = 0;
// These indexes name the same two slots as the first pass, so an array must be read with the names
// of the pass that filled it.
constexpr std::size_t kSoftestRotation = 1;

// The stiffnesses of a member at either end.
struct EndStiffness {
  double axial = 0;    // EA/L
  double bending = 0;  // 12EI/L³
  double turning = 0;  // 4EI/L
};

// `take(extremes, stiffness, member)` at both ends of every member that joins its nodes.
template <class Take>
std::vector<NodeExtremes> ExtremesAtNodes(const NumericFrame& frame, const LengthTable& lengths, double modulus,
                                          Take take) {
  std::vector<NodeExtremes> nodes(static_cast<std::size_t>(frame.nodeCount()));
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const NumericMember& member = frame.member(i);
    // This test has to come before the dereferences below: it vouches for the section and both end
    // nodes, and for distinct end points, which keeps the length divided by from being zero.
    if (!JoinsItsNodes(frame, lengths, i)) continue;
    const SectionProperties& section = *frame.PropertiesOf(member);
    const double length = lengths.length(i);
    // With modulus 1000, area 2, inertia 5 and length 10 this gives 200 axial, 60 bending and 2000
    // turning. The last has other units than the first two, so it is not compared with them.
    const EndStiffness stiffness{modulus * section.area / length,
                                 12 * modulus * section.inertia / (length * length * length),
                                 4 * modulus * section.inertia / length};
    for (const int end : {*member.firstNode, *member.secondNode}) take(nodes[static_cast<std::size_t>(end - 1)], stiffness, i);
  }
  return nodes;
}

// Both comparisons are strict: a ratio of exactly 10^7 is not reported, and an equal later one
// does not replace the first. A NaN ratio fails the first test and is dropped.
void Widen(std::optional<StiffnessSpread>& widest, const StiffnessSpread& spread) {
  if (spread.ratio > kSinglePrecisionSpread && (!widest || spread.ratio > widest->ratio)) widest = spread;
}

void SpreadOfSprings(const NumericFrame& frame, const std::vector<NodeExtremes>& nodes,
                     std::optional<StiffnessSpread>& widest) {
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    const NumericNode& node = frame.node(i);
    if (!node.restraint || !node.springConstant) continue;
    const NodeExtremes& at = nodes[static_cast<std::size_t>(i - 1)];
    for (const Direction direction : kDirections) {
      // The node has one spring constant for all its directions, but each direction held by a
      // spring is judged by itself: rotation against 4EI/L, the others against the translational
      // stiffnesses.
      if (node.restraint->at(direction) != Hold::spring) continue;
      const std::size_t softest = direction == Direction::rotation ? kSoftestRotation : kSoftestTranslation;
      // No usable member reaches this node, so the value beside the 0 means nothing.
      if (at.member[softest] == 0) continue;
      // A softest member of 5e9 on a spring of 100 gives 5e7, which is reported. A spring stiffer
      // than the member gives a ratio below 1, which Widen drops.
      Widen(widest,
            {StiffnessSpread::Kind::spring, i, 0, at.member[softest], at.value[softest] / *node.springConstant});
    }
  }
}

void SpreadOfFoundations(const NumericFrame& frame, const LengthTable& lengths, const std::vector<NodeExtremes>& nodes,
                         std::optional<StiffnessSpread>& widest) {
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const MemberFoundation* foundation = frame.FoundationOf(i);
    // A member that passes here also took part in the second pass, so both its end nodes have a
    // softest member; that is why no test for member 0 follows, unlike for springs.
    if (!foundation || !JoinsItsNodes(frame, lengths, i)) continue;
    const NumericMember& member = frame.member(i);
    // Half the foundation goes to each end: a modulus of 4 over a length of 5 gives 10 at either
    // node.
    const double halfSpring = foundation->foundationModulus * lengths.length(i) / 2;
    for (const int end : {*member.firstNode, *member.secondNode}) {
      const NodeExtremes& at = nodes[static_cast<std::size_t>(end - 1)];
      // The softest member at the node may be another than the one on the foundation, so both
      // numbers are recorded.
      Widen(widest, {StiffnessSpread::Kind::foundation, end, i, at.member[kSoftestTranslation],
                     at.value[kSoftestTranslation] / halfSpring});
    }
  }
}

// Springs and foundations, held against the softest members at their nodes.
bool HoldsSpringsOrFoundations(const NumericFrame& frame) {
  // A quick test that can spare the second pass. It does not look at which directions are held by
  // springs, so it may say yes where nothing is found later; that costs a pass, not a wrong
  // result.
  return std::any_of(frame.nodes.begin(), frame.nodes.end(),
                     [](const NumericNode& node) { return node.restraint && node.springConstant; }) ||
         !frame.foundations.empty();
}

}  // namespace

std::optional<StiffnessSpread> WidestStiffnessSpread(const NumericFrame& frame) {
  return WidestStiffnessSpread(frame, LengthTable(frame));
}

std::optional<StiffnessSpread> WidestStiffnessSpread(const NumericFrame& frame, const LengthTable& lengths) {
  std::optional<StiffnessSpread> widest;
  if (!frame.elasticModulus) return widest;
  const double modulus = *frame.elasticModulus;
  {
    // The enclosing braces release this array before the second pass allocates its own.
    const std::vector<NodeExtremes> nodes =
        ExtremesAtNodes(frame, lengths, modulus, [](NodeExtremes& at, const EndStiffness& stiffness, int member) {
          // One figure per member goes into both slots, so a member with 200 axial and 60 bending
          // counts as 200, and the gap between its own two stiffnesses is not taken for a spread.
          const double larger = std::max(stiffness.axial, stiffness.bending);
          at.Raise(kStiffestMember, larger, member);
          at.Lower(kSoftestMember, larger, member);
        });
    for (int i = 1; i <= frame.nodeCount(); ++i) {
      const NodeExtremes& at = nodes[static_cast<std::size_t>(i - 1)];
      if (at.member[kStiffestMember] == 0) continue;
      // Where a single member arrives, both slots name it and the ratio is 1, which Widen drops.
      Widen(widest, {StiffnessSpread::Kind::members, i, at.member[kStiffestMember], at.member[kSoftestMember],
                     at.value[kStiffestMember] / at.value[kSoftestMember]});
    }
  }
  if (!HoldsSpringsOrFoundations(frame)) return widest;
  const std::vector<NodeExtremes> nodes =
      ExtremesAtNodes(frame, lengths, modulus, [](NodeExtremes& at, const EndStiffness& stiffness, int member) {
        // The smaller of the two here, where the first pass took the larger: a spring is judged
        // against the weakest resistance beside it.
        at.Lower(kSoftestTranslation, std::min(stiffness.axial, stiffness.bending), member);
        at.Lower(kSoftestRotation, stiffness.turning, member);
      });
  SpreadOfSprings(frame, nodes, widest);
  SpreadOfFoundations(frame, lengths, nodes, widest);
  return widest;
}
