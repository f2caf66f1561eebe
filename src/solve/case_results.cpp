/*
 * Turns the solved displacements of one load case into reactions, soil forces and the sums that
 * check equilibrium. The constructor does all of it in a fixed order: displacements and member
 * loads are filled in first, because the member end forces are computed from them, and the
 * reactions then need the complete sum of those forces at each node. Sections recomputes a
 * member's inner state on request from the same stored values, so it needs the members object to
 * be still alive.
 */
#include "solve/case_results.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding, not soil in tension: a settlement this small beside the member's largest.
constexpr double kTensionTolerance = 1e-9;

// Moves a force at p to the origin, adding its moment there: fy = −10 at (3, 2) with no fx gives
// mz = 3 · −10 = −30.
Resultant AtPoint(const Point& p, double fx, double fy, double mz) { return {fx, fy, mz + p.x * fy - p.y * fx}; }

// A force along x' and y' of a member turned into the frame's axes.
std::array<double, 2> InFrameAxes(const MemberElement& element, double along, double across) {
  // The first row of the rotation is (c, s) and takes frame axes to member axes, so its transpose
  // is applied here. For a vertical member (c = 0, s = 1), 5 along becomes (0, 5) and 5 across
  // becomes (−5, 0).
  const double c = element.rotation(0, 0);
  const double s = element.rotation(0, 1);
  return {c * along - s * across, s * along + c * across};
}

// Samples the settlement at the ends of the member's equal pieces. Since lowest starts at 0 and
// the comparison is strict, an undisplaced member is not in tension; with a largest settlement of
// 0.01 m the limit is −1e-11 m.
bool SoilInTension(const MemberSections& sections, int pieces, double length) {
  double lowest = 0;
  double largest = 0;
  for (int j = 0; j <= pieces; ++j) {
    const double settlement = -sections.At(length * j / pieces).across;
    lowest = std::min(lowest, settlement);
    largest = std::max(largest, std::abs(settlement));
  }
  return lowest < -kTensionTolerance * largest;
}

}  // namespace

Resultant& Resultant::operator+=(const Resultant& other) {
  fx += other.fx;
  fy += other.fy;
  mz += other.mz;
  return *this;
}

Resultant CaseEquilibrium::residual() const {
  Resultant sum = loads;
  sum += reactions;
  sum += soil;
  return sum;
}

// Keeps pointers to members and unknowns, which must outlive the results; the displacement vector
// is read only here.
CaseResults::CaseResults(const FrameMembers& members, const FrameUnknowns& unknowns, int loadCase,
                         const Eigen::VectorXd& displacements)
    : members_(&members), unknowns_(&unknowns), loadCase_(loadCase) {
  const NumericFrame& frame = members.frame();
  const std::size_t nodeCount = static_cast<std::size_t>(frame.nodeCount());
  displacements_.assign(nodeCount, NodeValues{});
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    for (const Direction direction : kDirections) {
      const int unknown = unknowns.of(i, direction);
      // A fixed direction has no entry in the solution vector and keeps the zero it was given
      // above.
      if (unknown != FrameUnknowns::kFixed)
        displacements_[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(direction)] = displacements(unknown);
    }
  }
  const NumericLoadCase& loads = frame.loadCase(loadCase);
  loads_ = MemberLoadsOf(frame, loads);
  std::vector<NodeValues> applied(nodeCount, NodeValues{});
  for (const NumericNodalLoad& load : loads.nodalLoads) {
    // Loads without a node are skipped; several on the same node add up. Node numbers start at 1,
    // the vectors at 0.
    if (!load.node) continue;
    NodeValues& at = applied[static_cast<std::size_t>(*load.node - 1)];
    at[0] += load.fx;
    at[1] += load.fy;
    at[2] += load.mz;
  }
  std::vector<NodeValues> onNodes(nodeCount, NodeValues{});
  AddMemberForces(onNodes);
  FindReactions(onNodes, applied);
  SumLoads(applied);
}

// The order is ux, uy, rz of the first node, then of the second, turned into member axes. Both
// nodes must be set: the callers here first check that the member has an element.
ElementVector CaseResults::EndDisplacements(const MemberElement& element, const NumericMember& member) const {
  ElementVector global;
  global << displacement(*member.firstNode)[0], displacement(*member.firstNode)[1], displacement(*member.firstNode)[2],
      displacement(*member.secondNode)[0], displacement(*member.secondNode)[1], displacement(*member.secondNode)[2];
  return element.rotation * global;
}

std::optional<MemberSections> CaseResults::Sections(int member) const {
  MemberElement scratch;
  const MemberElement* element = members_->Element(member, scratch);
  if (!element) return std::nullopt;
  const MemberAxesLoad& load = this->load(member);
  return MemberSections(*element, EndDisplacements(*element, members_->frame().member(member)), load.along, load.across);
}

// The forces the members put on their end nodes (the reverse of what the
// nodes put on them), and what the foundations carry.
void CaseResults::AddMemberForces(std::vector<NodeValues>& onNodes) {
  const NumericFrame& frame = members_->frame();
  MemberElement scratch;
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const MemberElement* element = members_->Element(i, scratch);
    if (!element) continue;
    const NumericMember& member = frame.member(i);
    const MemberAxesLoad& load = this->load(i);
    const ElementVector ends = EndDisplacements(*element, member);
    ElementVector forces;
    // On a foundation the end forces come from the sections, which also give the soil's resultant.
    // Its moment is taken about the member's first end, hence AtPoint with element->a.
    if (element->foundation > 0) {
      const MemberSections sections(*element, ends, load.along, load.across);
      forces = sections.endForces();
      const Eigen::Vector3d soil = sections.SoilResultant();
      const auto [fx, fy] = InFrameAxes(*element, soil(0), soil(1));
      equilibrium_.soil += AtPoint(element->a, fx, fy, soil(2));
      if (SoilInTension(sections, element->pieces, element->length)) soilInTension_.push_back(i);
    } else {
      // Without soil: stiffness times end displacements, plus the forces that the load causes with
      // both ends held.
      forces = element->local * ends + element->HeldEndForces(load.along, load.across);
    }
    // The rotation's transpose is its inverse. Sums accumulate over the members meeting at a node,
    // and FindReactions subtracts the applied loads from them.
    const ElementVector global = element->rotation.transpose() * forces;
    const int nodes[2] = {*member.firstNode, *member.secondNode};
    for (int end = 0; end < 2; ++end) {
      NodeValues& at = onNodes[static_cast<std::size_t>(nodes[end] - 1)];
      for (int d = 0; d < 3; ++d) at[static_cast<std::size_t>(d)] += global(3 * end + d);
    }
  }
}

// A held position carries what the members take from the node less what is
// applied there; a spring carries −k·u.
void CaseResults::FindReactions(const std::vector<NodeValues>& onNodes, const std::vector<NodeValues>& applied) {
  const NumericFrame& frame = members_->frame();
  const FrameUnknowns& unknowns = *unknowns_;
  // Nodes sharing a horizontal displacement form a set, and their horizontal forces are summed
  // before a support takes them. If nodes 3 and 5 are a set held at 3, with 4 and 6 left after the
  // applied loads, node 3 carries 10.
  std::vector<double> heldSet(static_cast<std::size_t>(frame.nodeCount()), 0);
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    if (unknowns.of(i, Direction::x) == FrameUnknowns::kFixed)
      heldSet[static_cast<std::size_t>(unknowns.set(i) - 1)] +=
          onNodes[static_cast<std::size_t>(i - 1)][0] - applied[static_cast<std::size_t>(i - 1)][0];
  }
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    const NumericNode& node = frame.node(i);
    if (!node.restraint || !node.restraint->holdsAny()) continue;
    Reaction reaction{i, {}};
    for (const Direction direction : kDirections) {
      const auto d = static_cast<std::size_t>(direction);
      const Hold hold = node.restraint->at(direction);
      // A spring of 1000 kN/m displaced by −0.002 m gives +2 kN. A spring direction without a
      // constant matches no branch and stays zero.
      if (hold == Hold::spring && node.springConstant) {
        reaction.values[d] = -*node.springConstant * displacement(i)[d];
      } else if (hold == Hold::fixed && direction != Direction::x) {
        reaction.values[d] = onNodes[static_cast<std::size_t>(i - 1)][d] - applied[static_cast<std::size_t>(i - 1)][d];
      } else if (hold == Hold::fixed) {
        double& set = heldSet[static_cast<std::size_t>(unknowns.set(i) - 1)];
        reaction.values[d] = set;  // the first holding node of the set takes it all
        // Cleared so that another holding node of the same set reports zero; otherwise the force
        // would enter the equilibrium twice.
        set = 0;
      }
    }
    equilibrium_.reactions += AtPoint(node.point.value_or(Point{}), reaction.values[0], reaction.values[1], reaction.values[2]);
    reactions_.push_back(reaction);
  }
}

void CaseResults::SumLoads(const std::vector<NodeValues>& applied) {
  const NumericFrame& frame = members_->frame();
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    const NodeValues& at = applied[static_cast<std::size_t>(i - 1)];
    if (at[0] != 0 || at[1] != 0 || at[2] != 0) equilibrium_.loads += AtPoint(frame.node(i).point.value_or(Point{}), at[0], at[1], at[2]);
  }
  MemberElement scratch;
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const MemberAxesLoad& load = this->load(i);
    if (load.along == 0 && load.across == 0) continue;
    const MemberElement* element = members_->Element(i, scratch);
    if (!element) continue;
    // A uniform load is replaced by its resultant at the middle, which has no moment of its own: 2
    // kN/m over 5 m is 10 kN there.
    const auto [fx, fy] = InFrameAxes(*element, load.along * element->length, load.across * element->length);
    const Point middle{(element->a.x + element->b.x) / 2, (element->a.y + element->b.y) / 2};
    equilibrium_.loads += AtPoint(middle, fx, fy, 0);
  }
}
