#pragma once
// Rules on where things stand and what they join: members of no length,
// nodes that nothing joins or that share a point, crossbeams that are not
// horizontal or name a node twice.
#include <vector>

#include "check/checked_frame.h"
#include "check/finding.h"
#include "model/value_lines.h"
#include "structure/length_table.h"
#include "structure/numeric_frame.h"

std::vector<Finding> MemberLengths(const CheckedFrame& frame);
// The same from the numbers, the lines and the members' lengths worked out
// already: the rule reads no text.
std::vector<Finding> MemberLengths(const NumericFrame& numeric, const LengthTable& lengths, const FrameLines& lines);
std::vector<Finding> UnconnectedNodes(const CheckedFrame& frame);
std::vector<Finding> CoincidentNodes(const CheckedFrame& frame);
// The same from the numbers and the lines alone.
std::vector<Finding> CoincidentNodes(const NumericFrame& numeric, const FrameLines& lines);
std::vector<Finding> CrossbeamNodeRepeats(const CheckedFrame& frame);
std::vector<Finding> CrossbeamLevels(const CheckedFrame& frame);
std::vector<Finding> SingleNodeCrossbeams(const CheckedFrame& frame);
