#pragma once
// The frame under check, with what many rules need read once: where each node
// stands and which nodes each member joins.
#include <optional>
#include <vector>

#include "check/rule_support.h"
#include "model/frame_model.h"
#include "model/value_lines.h"

// The end nodes of a member, each when its text names a node.
struct MemberEnds {
  std::optional<int> first;
  std::optional<int> second;
};

class CheckedFrame {
 public:
  // `model` and `lines` must outlive the object.
  CheckedFrame(const FrameModel& model, const FrameLines& lines);

  const FrameModel& model;
  const FrameLines& lines;

  // Node `node` (1 to the node count): where it stands, when both its
  // coordinates are numbers.
  const std::optional<Point>& point(int node) const { return points_[static_cast<std::size_t>(node)]; }
  // Member `member` (1 to the member count).
  const MemberEnds& ends(int member) const { return ends_[static_cast<std::size_t>(member)]; }

 private:
  std::vector<std::optional<Point>> points_;  // index 0 unused
  std::vector<MemberEnds> ends_;              // index 0 unused
};
