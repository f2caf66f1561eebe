#pragma once
// The input data file made in pieces, for a save that writes it as it is made.
#include <cstddef>

#include "model/frame_model.h"
#include "model/input_data_stretches.h"
#include "model/output_buffer.h"
#include "model/safe_save.h"

// Hands the bytes of the file for `model` (those InputDataFileBytes gives) to
// `sink` in consecutive pieces of at most a fixed size (a longer value comes
// whole), so that the whole file never stands in memory. A large frame is
// formatted on several threads at once (WritingPlanFor); the sink is called
// on the caller's thread alone, in file order.
void WriteInputDataBytes(const FrameModel& model, const ByteSink& sink);

// How the file is made: on one thread, or on `threads` (the caller's among
// them), each making runs of the tables of about `runBytes` at a time.
struct WritingPlan {
  int threads = 1;
  std::size_t runBytes = 0;
};
// One thread for a small frame; for a large one as many as this process may
// run on, up to a few.
WritingPlan WritingPlanFor(const FrameModel& model);
// The same for bytes that go to no file (the form of a frame): threads from a
// smaller frame, in shorter runs.
WritingPlan InMemoryWritingPlanFor(const FrameModel& model);
// The same bytes in the same order, made as `plan` says.
void WriteInputDataBytes(const FrameModel& model, const ByteSink& sink, const WritingPlan& plan);

// Puts the lines of `stretch` into `bytes`: the file is these, in the order
// FileStretches gives.
void WriteStretch(const FrameModel& model, const FileStretch& stretch, OutputBuffer& bytes);
