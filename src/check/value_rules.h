#pragma once
// Rules on single values: texts that must be numbers, codes and letters the
// analysis knows, quantities that must be positive, loads that load nothing.
#include <vector>

#include "check/finding.h"
#include "model/frame_model.h"
#include "model/value_lines.h"

std::vector<Finding> NodeValues(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> ElasticModulusValue(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> SectionValues(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> MemberValues(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> LoadValues(const FrameModel& model, const FrameLines& lines);

// A restraint code the analysis knows: three characters, each "0", "1" or "C".
bool IsRestraintCode(const std::string& code);
