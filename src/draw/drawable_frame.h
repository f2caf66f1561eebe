#pragma once
// The parts of a frame that can be drawn: the model's texts read as numbers,
// its references resolved. What cannot be drawn is left out; a node whose
// coordinates are not numbers is left out with a note that says so, and so is
// drawn, with a note, a restraint code or member type the drawing can only
// guess at (a reference that does not resolve is the frame check's to report).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/picture_geometry.h"
#include "model/frame_model.h"

// Coordinates beyond this (m) are taken as not drawable rather than squeezing
// the rest of the frame to a point.
inline constexpr double kLargestCoordinate = 1e9;

struct DrawableNode {
  int number = 0;
  FramePoint position;
  std::string restraint;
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
  std::vector<std::string> notes;  // code page 437

  // The node numbered `number`, when it is drawn.
  const DrawableNode* FindNode(int number) const;
  const DrawableMember* FindMember(int number) const;

  // Where each record number stands in `nodes` and `members` (-1: not drawn).
  std::vector<int> nodeSlot;
  std::vector<int> memberSlot;
};

// The number a coordinate text stands for, when the frame check takes it as a
// number and it is not larger than kLargestCoordinate.
std::optional<double> CoordinateValue(std::string_view text);

// The drawable frame of `model` with the loads of case `loadCase` (0: none;
// otherwise 1 to the model's load case count).
DrawableFrame ResolveFrame(const FrameModel& model, int loadCase);
