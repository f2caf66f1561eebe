#pragma once
// The loads of one case as the unknowns see them. Nodal loads act at their
// node in the frame's axes. A member load px, py is uniform over the member,
// in kN per metre of the member's own length, in the frame's directions (x to
// the right, y upward), also on an inclined member; the nodes take it as the
// end forces of the member held at both ends, reversed.
#include <Eigen/Core>
#include <vector>

#include "structure/frame_members.h"
#include "structure/frame_unknowns.h"
#include "structure/numeric_frame.h"

// kN/m in the member's own axes.
struct MemberAxesLoad {
  double along = 0;   // x'
  double across = 0;  // y'
};

// The case's member loads summed per member (index member − 1), in member axes.
std::vector<MemberAxesLoad> MemberLoadsOf(const NumericFrame& frame, const NumericLoadCase& loadCase);

// The load vector over the free unknowns (kN, kN·m).
Eigen::VectorXd LoadVector(const FrameMembers& members, const FrameUnknowns& unknowns, const NumericLoadCase& loadCase,
                           const std::vector<MemberAxesLoad>& memberLoads);
