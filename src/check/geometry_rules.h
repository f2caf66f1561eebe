#pragma once
// Rules on where things stand and what they join: members of no length,
// nodes that nothing joins or that share a point, crossbeams that are not
// horizontal or name a node twice.
#include <vector>

#include "check/finding.h"
#include "model/frame_model.h"
#include "model/value_lines.h"

std::vector<Finding> MemberLengths(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> UnconnectedNodes(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> CoincidentNodes(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> CrossbeamNodeRepeats(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> CrossbeamLevels(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> SingleNodeCrossbeams(const FrameModel& model, const FrameLines& lines);
