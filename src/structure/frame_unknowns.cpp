#include "structure/frame_unknowns.h"

#include <numeric>
#include <optional>

namespace {

// Nodes joined by crossbeams, as sets with one representative each.
class NodeSets {
 public:
  explicit NodeSets(int nodeCount) : parent_(static_cast<std::size_t>(nodeCount) + 1) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  int Find(int node) {
    while (parent_[static_cast<std::size_t>(node)] != node) {
      int& up = parent_[static_cast<std::size_t>(node)];
      up = parent_[static_cast<std::size_t>(up)];
      node = up;
    }
    return node;
  }
  // The lower number stays the representative, so a set is named by its lowest node.
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a > b) std::swap(a, b);
    parent_[static_cast<std::size_t>(b)] = a;
  }

 private:
  std::vector<int> parent_;
};

NodeSets CrossbeamSets(const NumericFrame& frame) {
  NodeSets sets(frame.nodeCount());
  for (const NumericCrossbeam& crossbeam : frame.crossbeams) {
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
  NodeSets sets = CrossbeamSets(frame);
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
      slots[0] = unknowns.of(set, Direction::x);  // the set's unknown, numbered at its lowest node
    } else if (!setFixed[static_cast<std::size_t>(set)]) {
      slots[0] = unknowns.count();
      unknowns.owners.push_back({i, Direction::x});
    }
    for (const Direction direction : {Direction::y, Direction::rotation}) {
      if (IsFixed(node, direction)) continue;
      slots[static_cast<std::size_t>(direction)] = unknowns.count();
      unknowns.owners.push_back({i, direction});
    }
  }
  return unknowns;
}
