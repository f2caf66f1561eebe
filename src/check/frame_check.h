#pragma once
// The frame check: every rule over a frame as the reader left it, with the
// line of each value, before the analysis is asked to run it.
#include <vector>

#include "check/check_threads.h"
#include "check/finding.h"
#include "model/frame_model.h"
#include "model/value_lines.h"

struct NumericFrame;  // structure/numeric_frame.h

// All rules (references, values, geometry, stability); findings in file order.
// `numeric`, when given, is the frame built from `model` by the caller, who
// needs it as well.
std::vector<Finding> CheckFrame(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> CheckFrame(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric);
// The same with the rules on the threads `setting` gives (by default as many
// as pay for the frame's size): the findings are the same.
std::vector<Finding> CheckFrame(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric,
                                const CheckThreads& setting);

// CheckFrame of a frame the caller gives up: the model is let go (left empty)
// once every rule that reads its texts has run, so that the stability rule,
// the dearest in memory, runs beside the numbers and the lines alone.
// The findings are CheckFrame's.
std::vector<Finding> CheckFrameLettingGo(FrameModel&& model, const FrameLines& lines, const NumericFrame& numeric);
std::vector<Finding> CheckFrameLettingGo(FrameModel&& model, const FrameLines& lines, const NumericFrame& numeric,
                                         const CheckThreads& setting);
// The same building the numbers itself, beside the rules that read none.
std::vector<Finding> CheckFrameLettingGo(FrameModel&& model, const FrameLines& lines, const CheckThreads& setting = {});

// Only the dangling references: node, section and member numbers out of range,
// in file order, worded as CheckFrame words them.
std::vector<Finding> CheckReferences(const FrameModel& model, const FrameLines& lines);

// Every rule but the stability rule, the dearest one: what a drawing of the
// frame tells of its faults, worded as CheckFrame words them.
std::vector<Finding> CheckAllButStability(const FrameModel& model, const FrameLines& lines);
std::vector<Finding> CheckAllButStability(const FrameModel& model, const FrameLines& lines,
                                          const NumericFrame& numeric);
