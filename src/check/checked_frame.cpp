/*
 * Pairs a model with its numeric frame, owned or borrowed, behind one pointer.
 */
#include "check/checked_frame.h"

#include "structure/numeric_frame.h"

CheckedFrame::CheckedFrame(const FrameModel& frameModel, const FrameLines& frameLines)
    : model(frameModel),
      lines(frameLines),
      built_(std::make_unique<const NumericFrame>(BuildNumericFrame(frameModel, FrameLoads::leftOut))),
      numeric_(built_.get()) {}

CheckedFrame::CheckedFrame(const FrameModel& frameModel, const FrameLines& frameLines, const NumericFrame& numeric)
    : model(frameModel), lines(frameLines), numeric_(&numeric) {}

// Defaulted here because deleting built_ needs the complete NumericFrame, which the header only
// declares.
CheckedFrame::~CheckedFrame() = default;
