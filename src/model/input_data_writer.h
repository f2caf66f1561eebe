#pragma once
// The input data file made in pieces, for a save that writes it as it is made.
#include "model/frame_model.h"
#include "model/safe_save.h"

// Hands the bytes of the file for `model` (those InputDataFileBytes gives) to
// `sink` in consecutive pieces of at most a fixed size (a longer value comes
// whole), so that the whole file never stands in memory.
void WriteInputDataBytes(const FrameModel& model, const ByteSink& sink);
