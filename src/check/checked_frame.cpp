#include "check/checked_frame.h"

#include "structure/numeric_frame.h"

CheckedFrame::CheckedFrame(const FrameModel& frameModel, const FrameLines& frameLines)
    : model(frameModel),
      lines(frameLines),
      numeric_(std::make_unique<const NumericFrame>(BuildNumericFrame(frameModel))) {}

CheckedFrame::~CheckedFrame() = default;

const std::optional<Point>& CheckedFrame::point(int node) const { return numeric_->node(node).point; }

MemberEnds CheckedFrame::ends(int member) const {
  const NumericMember& numbers = numeric_->member(member);
  return {numbers.firstNode, numbers.secondNode};
}
