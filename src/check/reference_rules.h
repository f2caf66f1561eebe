#pragma once
// Rules on references between tables: node, section and member numbers that
// name no record (a deleted node leaves them behind, as the tables are never
// renumbered).
#include <vector>

#include "check/checked_frame.h"
#include "check/finding.h"

std::vector<Finding> MemberEndReferences(const CheckedFrame& frame);
std::vector<Finding> MemberSectionReferences(const CheckedFrame& frame);
std::vector<Finding> CrossbeamNodeReferences(const CheckedFrame& frame);
std::vector<Finding> NodalLoadReferences(const CheckedFrame& frame);
std::vector<Finding> MemberLoadReferences(const CheckedFrame& frame);
