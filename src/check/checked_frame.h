#pragma once
// The frame under check: the model with the line of each value, for the words
// and places of the findings, and the frame as numbers, built once, for what
// the values mean.
#include <memory>
#include <optional>

#include "model/frame_model.h"
#include "model/value_lines.h"
#include "structure/model_values.h"

struct NumericFrame;  // structure/numeric_frame.h

// The end nodes of a member, each when its text names a node.
struct MemberEnds {
  std::optional<int> first;
  std::optional<int> second;
};

class CheckedFrame {
 public:
  // `model` and `lines` must outlive the object.
  CheckedFrame(const FrameModel& model, const FrameLines& lines);
  ~CheckedFrame();

  const FrameModel& model;
  const FrameLines& lines;
  const NumericFrame& numeric() const { return *numeric_; }

  // Node `node` (1 to the node count): where it stands, when both its
  // coordinates are numbers.
  const std::optional<Point>& point(int node) const;
  // Member `member` (1 to the member count).
  MemberEnds ends(int member) const;

 private:
  std::unique_ptr<const NumericFrame> numeric_;
};
