#pragma once
// The unknowns of the frame: three per node (x, y, rotation), less the fixed
// ones; the nodes of a crossbeam share one horizontal unknown.
#include <array>
#include <vector>

#include "structure/numeric_frame.h"

// The node that names an unknown in a message: for a crossbeam's shared
// unknown, its lowest-numbered node.
struct UnknownOwner {
  int node = 0;
  Direction direction = Direction::x;
};

struct FrameUnknowns {
  static constexpr int kFixed = -1;
  // ofNode[i - 1][direction]: the unknown of node i, or kFixed.
  std::vector<std::array<int, 3>> ofNode;
  std::vector<UnknownOwner> owners;  // one per unknown
  // The crossbeam set of each node: the lowest node joined to it (itself
  // when none is).
  std::vector<int> setOf;
  bool leftOut = false;  // a restraint code was not understood: its positions read as free

  int count() const { return static_cast<int>(owners.size()); }
  int of(int node, Direction direction) const {
    return ofNode[static_cast<std::size_t>(node - 1)][static_cast<std::size_t>(direction)];
  }
  int set(int node) const { return setOf[static_cast<std::size_t>(node - 1)]; }
};

// A position of a restraint code: "1" fixes it; "0" and "C" leave it free (an
// elastic restraint adds its spring to the free unknown). A crossbeam with a
// fixed horizontal position at one of its nodes fixes all its nodes.
FrameUnknowns NumberUnknowns(const NumericFrame& frame);
