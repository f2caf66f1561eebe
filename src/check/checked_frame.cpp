#include "check/checked_frame.h"

#include "structure/numeric_frame.h"

CheckedFrame::CheckedFrame(const FrameModel& frameModel, const FrameLines& frameLines)
    : model(frameModel),
      lines(frameLines),
      numeric_(std::make_unique<const NumericFrame>(BuildNumericFrame(frameModel))) {}

CheckedFrame::~CheckedFrame() = default;
