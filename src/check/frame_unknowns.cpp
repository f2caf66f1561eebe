/*
 * Gives each free displacement of the frame a consecutive number, starting at 0. NumberUnknowns
 * first joins the nodes tied by crossbeams, then finds which sets are held horizontally, and only
 * then hands out numbers in node order. With nodes 1 and 3 tied and nothing fixed at either, and
 * node 2 fully fixed, node 1 gets 0, 1, 2 and node 3 gets 0, 3, 4.
 */
#include "check/frame_unknowns.h"

#include <numeric>
#include <optional>

#include "check/rule_support.h"
#include "check/value_rules.h"

namespace {

// Nodes joined by crossbeams, as sets with one representative each.
class NodeSets {
 public:
  explicit NodeSets(int nodeCount) : parent_(static_cast<std::size_t>(nodeCount) + 1) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  // Shortens the path while walking it by pointing nodes at their grandparents, which is why it
  // cannot be const.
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

NodeSets CrossbeamSets(const FrameModel& model) {
  NodeSets sets(model.nodeCount());
  for (const Crossbeam& crossbeam : model.crossbeams) {
    std::optional<int> first;
    for (const float number : CrossbeamNodes(crossbeam)) {
      const std::optional<int> node = ReferencedRecord(number, model.nodeCount());
      if (!node) continue;
      // Each later node is joined to the first usable one. Nodes 3, 5, 2 make 3 the parent of 5
      // and then 2 the parent of 3, so all three answer to 2; a repeated node changes nothing.
      if (first) sets.Join(*first, *node);
      first = first ? first : node;
    }
  }
  return sets;
}

bool IsFixed(const Node& node, int position) {
  return static_cast<std::size_t>(position) < node.restraint.size() && node.restraint[static_cast<std::size_t>(position)] == '1';
}

}  // namespace

FrameUnknowns NumberUnknowns(const FrameModel& model) {
  const int nodeCount = model.nodeCount();
  NodeSets sets = CrossbeamSets(model);
  // A set's horizontal position is fixed when any of its nodes fixes it.
  std::vector<bool> setFixed(static_cast<std::size_t>(nodeCount) + 1, false);
  // This pass must finish before any numbering, because a higher-numbered node can fix the set of
  // a lower one.
  for (int i = 1; i <= nodeCount; ++i) {
    if (IsFixed(model.nodes[i], 0)) setFixed[static_cast<std::size_t>(sets.Find(i))] = true;
  }
  FrameUnknowns unknowns;
  unknowns.ofNode.assign(static_cast<std::size_t>(nodeCount), {FrameUnknowns::kFixed, FrameUnknowns::kFixed,
                                                               FrameUnknowns::kFixed});
  for (int i = 1; i <= nodeCount; ++i) {
    const Node& node = model.nodes[i];
    // The node is still numbered, with each position that is not "1" taken as free.
    if (!IsRestraintCode(node.restraint)) unknowns.leftOut = true;
    auto& slots = unknowns.ofNode[static_cast<std::size_t>(i - 1)];
    const int set = sets.Find(i);
    if (set != i) {
      // The representative has a lower number than i, so its slot is already filled, with kFixed
      // if the set is held.
      slots[0] = unknowns.of(set, Direction::x);  // the set's unknown, numbered at its lowest node
    } else if (!setFixed[static_cast<std::size_t>(set)]) {
      // The count is the size of owners, so the number must be read before the push; it is then
      // also the index of its owner.
      slots[0] = unknowns.count();
      unknowns.owners.push_back({i, Direction::x});
    }
    for (const Direction direction : {Direction::y, Direction::rotation}) {
      const int position = static_cast<int>(direction);
      if (IsFixed(node, position)) continue;
      slots[static_cast<std::size_t>(position)] = unknowns.count();
      unknowns.owners.push_back({i, direction});
    }
  }
  return unknowns;
}
