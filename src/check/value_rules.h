#pragma once
// Rules on single values: texts that must be numbers, codes and letters the
// analysis knows, quantities that must be positive, loads that load nothing.
#include <vector>

#include "check/checked_frame.h"
#include "check/finding.h"

std::vector<Finding> NodeValues(const CheckedFrame& frame);
// The findings of records `first` to `last` alone, for a rule run in shares:
// one after another they are the whole rule's.
std::vector<Finding> NodeValues(const CheckedFrame& frame, int first, int last);
std::vector<Finding> ElasticModulusValue(const CheckedFrame& frame);
std::vector<Finding> SectionValues(const CheckedFrame& frame);
std::vector<Finding> MemberValues(const CheckedFrame& frame);
std::vector<Finding> MemberValues(const CheckedFrame& frame, int first, int last);
std::vector<Finding> LoadValues(const CheckedFrame& frame);
