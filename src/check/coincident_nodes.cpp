#include "check/coincident_nodes.h"

#include <algorithm>
#include <bit>
#include <string>

#include "check/rule_support.h"

namespace {

// A point's bits, mixed (splitmix64); + 0.0 makes -0 and 0 one key, as they
// are one point.
std::uint64_t PointKey(const Point& point) {
  const auto mix = [](std::uint64_t z) {
    z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31U);
  };
  return mix(std::bit_cast<std::uint64_t>(point.x + 0.0) ^ mix(std::bit_cast<std::uint64_t>(point.y + 0.0)));
}

// Slots for half as many again as the nodes: probing stays short with the
// table two thirds full.
std::size_t SlotCount(int nodeCount) {
  const auto nodes = static_cast<std::size_t>(nodeCount);
  return std::max<std::size_t>(16, nodes + nodes / 2);
}

// The key's high half scaled onto the slots, which need not be a power of two:
// fewer than 2³² slots, as a node's number is an int, so the product fits.
std::size_t HomeSlot(std::uint64_t key, std::size_t slotCount) {
  return static_cast<std::size_t>(((key >> 32U) * slotCount) >> 32U);
}

}  // namespace

CoincidentNodeParts::CoincidentNodeParts(const NumericFrame& numeric, const FrameLines& lines, int parts)
    : numeric_(numeric),
      lines_(lines),
      parts_(parts),
      keys_(parts > 1 ? numeric.nodes.size() : 0),
      found_(static_cast<std::size_t>(parts)) {}

// In one part the keys are worked out as the nodes are met.
void CoincidentNodeParts::WorkOutKeys(int first, int last) {
  if (parts_ == 1) return;
  for (int i = first; i <= last; ++i) {
    if (const OptionalPoint& point = numeric_.node(i).point) keys_[static_cast<std::size_t>(i - 1)] = PointKey(*point);
  }
}

// The key of a node that stands at a point.
std::uint64_t CoincidentNodeParts::KeyOf(int node) const {
  return parts_ > 1 ? keys_[static_cast<std::size_t>(node - 1)] : PointKey(*numeric_.node(node).point);
}

// The key's low half tells its part, its high half the home slot in the
// part's table: the two are apart, so that each table is filled evenly.
int CoincidentNodeParts::PartOf(std::uint64_t key) const {
  return static_cast<int>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) *
                           static_cast<std::uint64_t>(parts_)) >>
                          32U);
}

// A part counts its points first and makes its table at their size: however
// the keys fall, a table never fills up.
int CoincidentNodeParts::PointsOf(int part) const {
  if (parts_ == 1) return numeric_.nodeCount();
  int count = 0;
  for (int i = 1; i <= numeric_.nodeCount(); ++i) {
    if (numeric_.node(i).point && PartOf(KeyOf(i)) == part) ++count;
  }
  return count;
}

void CoincidentNodeParts::Find(int part) {
  const std::size_t slotCount = SlotCount(PointsOf(part));
  std::vector<PointSlot> slots(slotCount);
  std::vector<NodeFinding>& found = found_[static_cast<std::size_t>(part)];
  for (int i = 1; i <= numeric_.nodeCount(); ++i) {
    const OptionalPoint& point = numeric_.node(i).point;
    if (!point) continue;
    const std::uint64_t key = KeyOf(i);
    if (parts_ > 1 && PartOf(key) != part) continue;
    const auto keyBits = static_cast<std::uint32_t>(key);
    std::size_t slot = HomeSlot(key, slotCount);
    while (slots[slot].node != 0 &&
           (slots[slot].keyBits != keyBits || *numeric_.node(slots[slot].node).point != *point)) {
      if (++slot == slotCount) slot = 0;
    }
    if (slots[slot].node == 0) {
      slots[slot] = {keyBits, i};
      continue;
    }
    found.emplace_back(i, WarningAt(lines_.node(i).x, "il nodo " + std::to_string(i) +
                                                          " sta nello stesso punto del nodo " +
                                                          std::to_string(slots[slot].node)));
  }
}

std::vector<Finding> CoincidentNodeParts::Findings() {
  std::vector<NodeFinding> all;
  for (std::vector<NodeFinding>& part : found_) {
    const auto middle = static_cast<std::ptrdiff_t>(all.size());
    all.insert(all.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    std::inplace_merge(all.begin(), all.begin() + middle, all.end(),
                       [](const NodeFinding& a, const NodeFinding& b) { return a.first < b.first; });
  }
  std::vector<Finding> findings;
  findings.reserve(all.size());
  for (NodeFinding& node : all) findings.push_back(std::move(node.second));
  return findings;
}
