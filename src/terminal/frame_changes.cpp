#include "terminal/frame_changes.h"

std::vector<CellRun> ChangedRuns(const Frame* shown, const Frame& next) {
  std::vector<CellRun> runs;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (shown == nullptr) {
      runs.push_back({row, 1, kScreenColumns});
      continue;
    }
    int column = 1;
    while (column <= kScreenColumns) {
      if (shown->at(row, column) == next.at(row, column)) {
        ++column;
        continue;
      }
      const int first = column;
      while (column <= kScreenColumns && !(shown->at(row, column) == next.at(row, column))) ++column;
      runs.push_back({row, first, column - first});
    }
  }
  return runs;
}
