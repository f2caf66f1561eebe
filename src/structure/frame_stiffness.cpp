/*
 * Assembles the sparse stiffness matrix of the frame over its free unknowns. The unknowns are
 * numbered first, because members and springs both write their entries by those numbers into one
 * triplet list. Entries for the same position are summed when the matrix is built from that list.
 * Invalid data do not stop the assembly but set leftOut; only a missing elastic modulus yields no
 * result.
 */
#include "structure/frame_stiffness.h"

#include <array>
#include <vector>

namespace {

using Triplets = std::vector<Eigen::Triplet<double>>;

bool MovesAtAll(const std::array<int, 6>& index) {
  for (const int unknown : index) {
    if (unknown != FrameUnknowns::kFixed) return true;
  }
  return false;
}

// Adds the entries of an element matrix that join free unknowns.
void AddElement(const ElementMatrix& element, const std::array<int, 6>& index, Triplets& triplets) {
  for (std::size_t i = 0; i < 6; ++i) {
    if (index[i] == FrameUnknowns::kFixed) continue;
    for (std::size_t j = 0; j < 6; ++j) {
      const double value = element(static_cast<int>(i), static_cast<int>(j));
      if (index[j] == FrameUnknowns::kFixed || value == 0) continue;
      // Positions may share an unknown. For a horizontal member whose ends share x, the axial
      // terms EA/l - EA/l - EA/l + EA/l cancel: a crossbeam keeps its length.
      triplets.emplace_back(index[i], index[j], value);
    }
  }
}

void AddMembers(const FrameMembers& members, const FrameUnknowns& unknowns, Triplets& triplets) {
  const NumericFrame& frame = members.frame();
  MemberElement scratch;
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const NumericMember& member = frame.member(i);
    // MemberUnknowns dereferences both end nodes, so this check must come before it.
    if (!member.firstNode || !member.secondNode) continue;
    const std::array<int, 6> index = MemberUnknowns(unknowns, member);
    if (!MovesAtAll(index)) continue;  // a member between held ends adds nothing
    if (const MemberElement* element = members.Element(i, scratch)) AddElement(element->FrameStiffness(), index, triplets);
  }
}

// One spring constant per node, on every position of its code that holds "C".
bool AddSprings(const NumericFrame& frame, const FrameUnknowns& unknowns, Triplets& triplets) {
  bool leftOut = false;
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    const NumericNode& node = frame.node(i);
    if (!node.restraint || !node.restraint->hasSpring()) continue;
    if (!node.springConstant) {
      leftOut = true;
      continue;
    }
    for (const Direction direction : kDirections) {
      const int unknown = unknowns.of(i, direction);
      // A spring position can still be fixed, when another node of its crossbeam fixes the shared
      // horizontal unknown; the spring then has nothing to act on.
      if (node.restraint->at(direction) == Hold::spring && unknown != FrameUnknowns::kFixed)
        triplets.emplace_back(unknown, unknown, *node.springConstant);
    }
  }
  return leftOut;
}

}  // namespace

std::optional<FrameStiffness> AssembleFrameStiffness(const FrameMembers& members) {
  const NumericFrame& frame = members.frame();
  if (!frame.elasticModulus) return std::nullopt;
  FrameStiffness stiffness;
  stiffness.unknowns = NumberUnknowns(frame);
  Triplets triplets;
  // A member adds at most 6 × 6 = 36 entries; springs may come on top.
  triplets.reserve(static_cast<std::size_t>(frame.memberCount()) * 36);
  AddMembers(members, stiffness.unknowns, triplets);
  const bool springsLeftOut = AddSprings(frame, stiffness.unknowns, triplets);
  stiffness.leftOut = stiffness.unknowns.leftOut || members.anyLeftOut() || springsLeftOut;
  const int size = stiffness.unknowns.count();
  stiffness.matrix.resize(size, size);
  stiffness.matrix.setFromTriplets(triplets.begin(), triplets.end());
  return stiffness;
}

std::optional<FrameStiffness> AssembleFrameStiffness(const NumericFrame& frame) {
  // The temporary lasts until the call returns, and the result keeps no reference to it.
  return AssembleFrameStiffness(FrameMembers(frame));
}
