#pragma once
// Rules on references between tables: node, section and member numbers that
// name no record (a deleted node leaves them behind, as the tables are never
// renumbered).
#include <vector>

#include "check/finding.h"
#include "model/frame_model.h"
#include "model/value_lines.h"

std::vector<Finding> MemberEndReferences(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> MemberSectionReferences(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> CrossbeamNodeReferences(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> NodalLoadReferences(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> MemberLoadReferences(const FrameModel& model, const FrameLines& lines);
