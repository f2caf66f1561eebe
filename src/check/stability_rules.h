#pragma once
// The stability rule: a frame whose stiffness matrix, with its restraints,
// springs, crossbeams and foundations, is singular is a mechanism.
#include <vector>

#include "check/finding.h"
#include "model/frame_model.h"
#include "model/value_lines.h"

// One error for every node that nothing stiffens, and one for a free motion of
// the rest; each names a node and a direction and stands at the line of that
// node's restraint code.
std::vector<Finding> Mechanisms(const FrameModel& model, const FrameLines& lines);
