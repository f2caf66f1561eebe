/*
 * Numbers the free unknowns of the frame consecutively from 0, node by node. Crossbeams are first
 * merged into sets, then a pass over all nodes finds which sets are held horizontally, and only
 * then are numbers given. With nodes 1 and 2 free and joined by a crossbeam, node 1 gets 0, 1, 2
 * and node 2 gets 0, 3, 4.
 */
#include "structure/frame_unknowns.h"

#include "structure/disjoint_sets.h"

namespace {

// Nodes joined by crossbeams, as sets named by their lowest node (item 0 is unused).
DisjointSets CrossbeamSets(const NumericFrame& frame) {
  DisjointSets sets(frame.nodeCount() + 1);
  for (const NumericCrossbeam& crossbeam : frame.crossbeams) {
    // Crossbeams with a common node merge into one set; one with fewer than two nodes joins
    // nothing.
    for (std::size_t k = 1; k < crossbeam.nodes.size(); ++k) sets.Join(crossbeam.nodes.front(), crossbeam.nodes[k]);
  }
  return sets;
}

bool IsFixed(const NumericNode& node, Direction direction) {
  return node.restraint && node.restraint->at(direction) == Hold::fixed;
}

}  // namespace

FrameUnknowns NumberUnknowns(const NumericFrame& frame) {
  const int nodeCount = frame.nodeCount();
  DisjointSets sets = CrossbeamSets(frame);
  FrameUnknowns unknowns;
  unknowns.setOf.resize(static_cast<std::size_t>(nodeCount));
  // A set's horizontal position is fixed when any of its nodes fixes it.
  std::vector<bool> setFixed(static_cast<std::size_t>(nodeCount) + 1, false);
  for (int i = 1; i <= nodeCount; ++i) {
    unknowns.setOf[static_cast<std::size_t>(i - 1)] = sets.Find(i);
    if (IsFixed(frame.node(i), Direction::x)) setFixed[static_cast<std::size_t>(sets.Find(i))] = true;
  }
  unknowns.ofNode.assign(static_cast<std::size_t>(nodeCount),
                         {FrameUnknowns::kFixed, FrameUnknowns::kFixed, FrameUnknowns::kFixed});
  for (int i = 1; i <= nodeCount; ++i) {
    const NumericNode& node = frame.node(i);
    if (!node.restraint) unknowns.leftOut = true;
    auto& slots = unknowns.ofNode[static_cast<std::size_t>(i - 1)];
    const int set = unknowns.set(i);
    if (set != i) {
      // The set's lowest node comes before i, so its slot is already final, whether a number or
      // kFixed.
      slots[0] = unknowns.of(set, Direction::x);  // the set's unknown, numbered at its lowest node
    } else if (!setFixed[static_cast<std::size_t>(set)]) {
      slots[0] = unknowns.count();
      unknowns.owners.push_back({i, Direction::x});
    }
    for (const Direction direction : {Direction::y, Direction::rotation}) {
      if (IsFixed(node, direction)) continue;
      // Taking the count before the push keeps each unknown equal to its index in owners.
      slots[static_cast<std::size_t>(direction)] = unknowns.count();
      unknowns.owners.push_back({i, direction});
    }
  }
  return unknowns;
}
