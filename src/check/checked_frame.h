#pragma once
// The frame under check: the model with the line of each value, for the words
// and places of the findings, and the frame as numbers, built once, for what
// the values mean.
#include <memory>

#include "model/frame_model.h"
#include "model/value_lines.h"

struct NumericFrame;  // structure/numeric_frame.h

class CheckedFrame {
 public:
  // `model` and `lines` must outlive the object.
  CheckedFrame(const FrameModel& model, const FrameLines& lines);
  // With the numeric frame already built from `model`, which must outlive the object too.
  CheckedFrame(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric);
  ~CheckedFrame();

  const FrameModel& model;
  const FrameLines& lines;
  const NumericFrame& numeric() const { return *numeric_; }

 private:
  std::unique_ptr<const NumericFrame> built_;  // empty when the numeric frame was given
  const NumericFrame* numeric_;
};
