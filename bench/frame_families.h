#pragma once
// The families of large frames the benchmark measures, each at a scale that
// multiplies its records (scale 1 is a file of about 1.5 MB, the random one
// 5,000 nodes):
//  - the tall grid: 25 columns of storeys, a crossbeam along each storey (its
//    first 19 nodes, the most a crossbeam holds), a foundation beam of Winkler
//    members on clamped nodes, and three load cases;
//  - the square grid: as many storeys as columns, clamped at its foot;
//  - the benchmark's own frame (large_frame.h);
//  - the random frame: nodes on a grid, members from each node to the next
//    and between random pairs of nodes up to three times the node count, and
//    three nodes clamped: what the members join follows no order at all.
#include <string>
#include <vector>

#include "model/frame_model.h"

struct FrameFamily {
  std::string name;
  FrameModel (*make)(int scale);
};

FrameModel TallGrid(int scale);
FrameModel SquareGrid(int scale);
FrameModel RandomFrame(int scale);

// The four families in the order of the tables.
const std::vector<FrameFamily>& FrameFamilies();
