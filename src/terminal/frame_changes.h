#pragma once
// Which cells of a frame differ from the frame the terminal shows.
#include <vector>

#include "console/frame.h"

// Cells row, column to column + length - 1 (rows and columns from 1).
struct CellRun {
  int row;
  int column;
  int length;
  bool operator==(const CellRun&) const = default;
};

// The runs of changed cells, row by row from the left. Without a shown
// frame every row is one whole run.
std::vector<CellRun> ChangedRuns(const Frame* shown, const Frame& next);
