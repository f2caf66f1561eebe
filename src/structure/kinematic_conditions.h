#pragma once
// The conditions of the kinematic test, each a linear equation on the
// unknowns of the rigid bodies: for each body, two translations and a
// rotation of a point of its own (u, v, θ).
//
// - a held position of a node ("1", or "C" with a positive constant): its
//   horizontal or vertical displacement, or its rotation, is nil;
// - a "W" member with a positive foundation modulus: the displacement across
//   the member is nil at both its ends (the foundation resists across the
//   member and turning, never along it);
// - a crossbeam: the horizontal displacements of its nodes are equal.
#include <vector>

#include "structure/numeric_frame.h"
#include "structure/rigid_bodies.h"

struct KinematicCondition {
  enum class Kind { holdX, holdY, holdRotation, across, tie };
  Kind kind = Kind::holdX;
  int node = 0;   // the node held; for a tie, the crossbeam's first node
  int other = 0;  // across: the member; tie: the node tied to `node`
};

// The crossbeams' conditions alone, the only ones that may bear on two
// bodies; `leftOut` as below.
template <typename Visit>
void ForEachTie(const NumericFrame& frame, bool& leftOut, Visit&& visit) {
  for (const NumericCrossbeam& crossbeam : frame.crossbeams) {
    if (!crossbeam.complete) leftOut = true;
    for (std::size_t k = 1; k < crossbeam.nodes.size(); ++k) {
      if (crossbeam.nodes[k] != crossbeam.nodes[0])
        visit(KinematicCondition{KinematicCondition::Kind::tie, crossbeam.nodes[0], crossbeam.nodes[k]});
    }
  }
}

// Every condition, in the order nodes, members, crossbeams. `leftOut` is set
// when a datum that could hold a motion was not valid (a restraint code the
// format does not know, a spring or a foundation without a positive constant,
// a crossbeam position that names no node).
template <typename Visit>
void ForEachCondition(const NumericFrame& frame, const RigidBodies& bodies, bool& leftOut, Visit&& visit) {
  using Kind = KinematicCondition::Kind;
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    const NumericNode& node = frame.node(i);
    if (!node.restraint) {
      leftOut = true;
      continue;
    }
    constexpr Kind kKinds[] = {Kind::holdX, Kind::holdY, Kind::holdRotation};
    for (const Direction direction : kDirections) {
      const Hold hold = node.restraint->at(direction);
      if (hold == Hold::free) continue;
      if (hold == Hold::spring && !node.springConstant) {
        leftOut = true;
        continue;
      }
      visit(KinematicCondition{kKinds[static_cast<std::size_t>(direction)], i, 0});
    }
  }
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const NumericMember& member = frame.member(i);
    if (!bodies.used(i) || member.kind != MemberKind::winkler) continue;
    if (!frame.FoundationOf(i)) {
      leftOut = true;
      continue;
    }
    visit(KinematicCondition{Kind::across, *member.firstNode, i});
    visit(KinematicCondition{Kind::across, *member.secondNode, i});
  }
  ForEachTie(frame, leftOut, visit);
}

// The bodies that a condition bears on: one, or two for a tie across bodies.
struct ConditionBodies {
  int first = 0;
  int second = -1;
};
ConditionBodies BodiesOf(const KinematicCondition& condition, const RigidBodies& bodies);

// The row of a condition, with coefficients from `arithmetic`, over the
// unknowns 3·k + (0 u, 1 v, 2 θ) of the bodies, k = column(body). The
// arithmetic gives Value, One(), Negate, Add, Multiply, the lever arms
// LeverX/LeverY(node, body) (the node's point less the body's own point) and
// the normal (nx, ny) of a member.
template <typename Arithmetic, typename Column>
std::vector<std::pair<int, typename Arithmetic::Value>> ConditionRow(const KinematicCondition& condition,
                                                                     const RigidBodies& bodies,
                                                                     const Arithmetic& a, Column&& column) {
  using Kind = KinematicCondition::Kind;
  const int body = bodies.of(condition.node);
  const int base = 3 * column(body);
  switch (condition.kind) {
    case Kind::holdX:
      return {{base, a.One()}, {base + 2, a.Negate(a.LeverY(condition.node, body))}};
    case Kind::holdY:
      return {{base + 1, a.One()}, {base + 2, a.LeverX(condition.node, body)}};
    case Kind::holdRotation:
      return {{base + 2, a.One()}};
    case Kind::across: {
      const auto [nx, ny] = a.Normal(condition.other);
      const auto turn = a.Add(a.Negate(a.Multiply(nx, a.LeverY(condition.node, body))),
                              a.Multiply(ny, a.LeverX(condition.node, body)));
      return {{base, nx}, {base + 1, ny}, {base + 2, turn}};
    }
    case Kind::tie: {
      const int otherBody = bodies.of(condition.other);
      const auto firstTurn = a.Negate(a.LeverY(condition.node, body));
      const auto secondTurn = a.LeverY(condition.other, otherBody);
      if (otherBody == body) return {{base + 2, a.Add(firstTurn, secondTurn)}};
      const int otherBase = 3 * column(otherBody);
      return {{base, a.One()}, {base + 2, firstTurn}, {otherBase, a.Negate(a.One())}, {otherBase + 2, secondTurn}};
    }
  }
  return {};
}
