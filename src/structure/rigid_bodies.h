#pragma once
// The rigid bodies of the frame. Every joint of the format is rigid, so the
// members joined through their nodes move as one body; a node that no member
// reaches is a body of its own. A member joins its nodes when the kinematic
// test can use it: both ends resolve to distinct nodes at distinct points,
// and its type and section are valid (one that is not is left out, and its own
// findings say why).
#include <vector>

#include "structure/length_table.h"
#include "structure/numeric_frame.h"

struct RigidBodies {
  // bodyOfNode[i - 1]: the body of node i. Bodies are numbered from 0 in the
  // order of their lowest node.
  std::vector<int> bodyOfNode;
  std::vector<bool> memberUsed;  // memberUsed[i - 1]: member i joins its nodes
  int count = 0;
  bool membersLeftOut = false;

  int of(int node) const { return bodyOfNode[static_cast<std::size_t>(node - 1)]; }
  bool used(int member) const { return memberUsed[static_cast<std::size_t>(member - 1)]; }
};

// Whether the kinematic test can use member `number` (see above).
bool JoinsItsNodes(const NumericFrame& frame, const LengthTable& lengths, int number);

RigidBodies FindRigidBodies(const NumericFrame& frame, const LengthTable& lengths);

// The members and the nodes of one body, each in ascending order.
struct BodyParts {
  std::vector<int> members;  // empty: a node no member reaches
  std::vector<int> nodes;
};
BodyParts PartsOfBody(const NumericFrame& frame, const RigidBodies& bodies, int body);
