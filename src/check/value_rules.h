#pragma once
// Rules on single values: texts that must be numbers, codes and letters the
// analysis knows, quantities that must be positive, loads that load nothing.
#include <vector>

#include "check/checked_frame.h"
#include "check/finding.h"

std::vector<Finding> NodeValues(const CheckedFrame& frame);
std::vector<Finding> ElasticModulusValue(const CheckedFrame& frame);
std::vector<Finding> SectionValues(const CheckedFrame& frame);
std::vector<Finding> MemberValues(const CheckedFrame& frame);
std::vector<Finding> LoadValues(const CheckedFrame& frame);
