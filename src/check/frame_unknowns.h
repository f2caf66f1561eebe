#pragma once
// The unknowns of the stiffness test: three per node (x, y, rotation), less
// the fixed ones; the nodes of a crossbeam share one horizontal unknown.
#include <array>
#include <vector>

#include "model/frame_model.h"

enum class Direction { x, y, rotation };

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
  bool leftOut = false;              // a restraint code was not understood: its free positions read as free

  int count() const { return static_cast<int>(owners.size()); }
  int of(int node, Direction direction) const {
    return ofNode[static_cast<std::size_t>(node - 1)][static_cast<std::size_t>(direction)];
  }
};

// A position of a restraint code: "1" fixes it; "0", "C" and anything else
// leave it free (an elastic restraint adds its spring to the free unknown).
// A crossbeam with a fixed horizontal position at one of its nodes fixes all.
FrameUnknowns NumberUnknowns(const FrameModel& model);
