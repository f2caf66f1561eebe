#pragma once
// The stability rule: a frame whose held positions, foundations and crossbeams
// leave a rigid motion free is a mechanism; a frame that is not, but whose
// stiffnesses differ too much for an analysis in single precision, is warned.
#include <optional>
#include <vector>

#include "check/checked_frame.h"
#include "check/finding.h"
#include "model/value_lines.h"
#include "structure/length_table.h"
#include "structure/numeric_frame.h"

// One error for each independent free motion, up to a few, each naming the
// body and how it moves, at the line of the restraint code of a node of that
// body; the last says how many more there are. A frame that is no mechanism
// gets one warning when its stiffnesses are too far apart for an analysis in
// single precision, naming the node and the member or spring.
std::vector<Finding> Mechanisms(const CheckedFrame& frame);
// The same from the numbers and the lines alone: the rule reads no text.
std::vector<Finding> Mechanisms(const NumericFrame& numeric, const FrameLines& lines);
// The same with the members' lengths worked out already.
std::vector<Finding> Mechanisms(const NumericFrame& numeric, const LengthTable& lengths, const FrameLines& lines);

// The rule's two parts, which may run side by side: Mechanisms gives the
// kinematic test's findings when there are any (the free motions, or that the
// test could not run), and otherwise the spread's warning, if any.
std::optional<std::vector<Finding>> KinematicFindings(const NumericFrame& numeric, const LengthTable& lengths,
                                                      const FrameLines& lines);
std::vector<Finding> SpreadFindings(const NumericFrame& numeric, const LengthTable& lengths, const FrameLines& lines);
