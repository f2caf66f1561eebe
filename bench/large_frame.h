#pragma once
// A large frame for the benchmark: at scale 1 a multi-storey frame of 20,000
// nodes, 1,000 crossbeams, 200 section types, 20,000 members and 500 load cases
// of 20 nodal and 20 member loads (a file of about 1.5 MB); at scale n, n times
// as many nodes, crossbeams, members and load cases.
#include "model/frame_model.h"

FrameModel LargeFrame(int scale = 1);
