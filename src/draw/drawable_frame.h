#pragma once
// The parts of a frame that can be drawn, taken from the numeric frame: what
// cannot be drawn is left out, and each thing left out is named in a note (why
// it cannot be drawn is the frame check's to say, in its own words).
#include <optional>
#include <string>
#include <vector>

#include "structure/numeric_frame.h"

// Coordinates beyond this (m) are taken as not drawable rather than squeezing
// the rest of the frame to a point.
inline constexpr double kLargestCoordinate = 1e9;

struct DrawableNode {
  int number = 0;
  Point position;
  RestraintCode restraint;  // all free when the code is not one the format knows
};

struct DrawableMember {
  int number = 0;
  int firstNode = 0;
  int secondNode = 0;
  bool winkler = false;  // type "W": on an elastic foundation
};

struct DrawableCrossbeam {
  int number = 0;
  std::vector<int> nodes;  // the drawable ones, in list order
};

struct DrawableNodalLoad {
  int node = 0;
  double fx = 0;
  double fy = 0;
  double mz = 0;
};

struct DrawableMemberLoad {
  int member = 0;
  double px = 0;
  double py = 0;
};

struct DrawableFrame {
  std::vector<DrawableNode> nodes;
  std::vector<DrawableMember> members;
  std::vector<DrawableCrossbeam> crossbeams;
  std::vector<DrawableNodalLoad> nodalLoads;
  std::vector<DrawableMemberLoad> memberLoads;
  std::vector<std::string> notes;  // UTF-8: what was left out

  // The node numbered `number`, when it is drawn.
  const DrawableNode* FindNode(int number) const;
  const DrawableMember* FindMember(int number) const;
  // Where node `number` stands in `nodes` (-1: not drawn).
  int SlotOfNode(int number) const;

  // Where each record number stands in `nodes` and `members` (-1: not drawn).
  std::vector<int> nodeSlot;
  std::vector<int> memberSlot;
};

// The drawable frame of `frame` with the loads of case `loadCase` (0: none;
// otherwise 1 to the frame's load case count).
DrawableFrame ResolveFrame(const NumericFrame& frame, int loadCase);
