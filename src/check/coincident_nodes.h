#pragma once
// Nodes that stand at the point of an earlier node, found in an open-addressing
// table of the points met so far. On a large frame the points are split in
// parts by their key, each part with a table of its own, worked side by side:
// each goes through all the nodes for its own points, in node order.
#include <cstdint>
#include <utility>
#include <vector>

#include "check/finding.h"
#include "model/value_lines.h"
#include "structure/numeric_frame.h"

class CoincidentNodeParts {
 public:
  CoincidentNodeParts(const NumericFrame& numeric, const FrameLines& lines, int parts);

  // The keys of the points of nodes `first` to `last` (from 1), worked out
  // once for all the parts: each node once, in shares side by side, before
  // any part is looked for.
  void WorkOutKeys(int first, int last);
  // The nodes of part `part` (0 to parts - 1): each part once, in any order,
  // side by side.
  void Find(int part);
  // The findings of all the parts, in node order: each node is named with the
  // first node (lowest number) at its point.
  std::vector<Finding> Findings();

 private:
  // A node met, with its key's low half: a probe past a slot of another point
  // reads the slot alone, not the node's point far off in the frame.
  // The tables are made once the model is let go, below the check's peak.
  struct PointSlot {
    std::uint32_t keyBits = 0;
    int node = 0;  // 0 for an empty slot
  };
  using NodeFinding = std::pair<int, Finding>;  // the node, its finding

  int PartOf(std::uint64_t key) const;
  int PointsOf(int part) const;
  std::uint64_t KeyOf(int node) const;

  const NumericFrame& numeric_;
  const FrameLines& lines_;
  const int parts_;
  std::vector<std::uint64_t> keys_;  // by node, in parts
  std::vector<std::vector<NodeFinding>> found_;  // by part
};
