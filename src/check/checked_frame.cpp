#include "check/checked_frame.h"

CheckedFrame::CheckedFrame(const FrameModel& frameModel, const FrameLines& frameLines)
    : model(frameModel), lines(frameLines) {
  points_.resize(static_cast<std::size_t>(model.nodeCount()) + 1);
  for (int i = 1; i <= model.nodeCount(); ++i) points_[static_cast<std::size_t>(i)] = NodePoint(model.nodes[i]);
  ends_.resize(static_cast<std::size_t>(model.memberCount()) + 1);
  for (int i = 1; i <= model.memberCount(); ++i) {
    const Member& member = model.members[i];
    ends_[static_cast<std::size_t>(i)] = {ReferencedRecord(member.firstNode, model.nodeCount()),
                                          ReferencedRecord(member.secondNode, model.nodeCount())};
  }
}
