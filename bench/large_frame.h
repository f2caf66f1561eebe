#pragma once
// A large frame for the benchmark: a multi-storey frame of 20,000 nodes and
// 20,000 members with 500 load cases.
#include "model/frame_model.h"

FrameModel LargeFrame();
