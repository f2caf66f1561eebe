/*
 * Compares two frames cell by cell, reading both and changing neither. ChangedRuns gives the
 * differing stretches of each row; RowShifts looks for rows whose change is mostly text pushed
 * sideways, at most one shift a row. ShiftedRow then predicts such a row after the move, in a form
 * that can be compared with the next frame again.
 */
#include "terminal/frame_changes.h"

#include <optional>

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

namespace {

// The first column of the longest stretch ending at `last` whose cells are
// shown's moved by `by` columns (its opened cells apart), from `first` on.
int MovedFrom(const Frame& shown, const Frame& next, int row, int first, int last, int by) {
  const int step = by > 0 ? by : -by;
  if (by > 0) {
    int column = last;
    while (column - step >= first && next.at(row, column) == shown.at(row, column - step)) --column;
    // Columns column + 1 to last matched; the opened cells lie just before them. With last 20, by
    // 2 and a mismatch at 9, the shift starts at 8: 8 and 9 open, 10 to 20 move.
    return column + 1 - step;
  }
  int column = last - step;
  while (column >= first && next.at(row, column) == shown.at(row, column + step)) --column;
  return column + 1;
}

std::optional<RowShift> ShiftOfRow(const Frame& shown, const Frame& next, int row, int minimumMoved, int widest) {
  int first = 1;
  while (first <= kScreenColumns && shown.at(row, first) == next.at(row, first)) ++first;
  if (first > kScreenColumns) return std::nullopt;
  // Needs no lower bound: the cell at `first` differs, so the loop stops there at the latest.
  int last = kScreenColumns;
  while (shown.at(row, last) == next.at(row, last)) --last;
  // The smallest step that moves enough cells wins, and right is tried before left.
  for (int step = 1; step <= widest; ++step) {
    for (const int by : {step, -step}) {
      const int from = MovedFrom(shown, next, row, first, last, by);
      if (last - from + 1 - step >= minimumMoved) return RowShift{row, from, last, by};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<RowShift> RowShifts(const Frame& shown, const Frame& next, int minimumMoved, int widest) {
  std::vector<RowShift> shifts;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (const auto shift = ShiftOfRow(shown, next, row, minimumMoved, widest)) shifts.push_back(*shift);
  }
  return shifts;
}

std::array<Cell, kScreenColumns> ShiftedRow(const Frame& shown, const RowShift& shift, const Cell& opened) {
  std::array<Cell, kScreenColumns> cells;
  for (int column = 1; column <= kScreenColumns; ++column) cells[column - 1] = shown.at(shift.row, column);
  for (int column = shift.first; column <= shift.last; ++column) {
    const int source = column - shift.by;
    // An opened column's source can lie outside the row (column 1, by 2 gives -1), so it must not
    // be read.
    cells[column - 1] = shift.opens(column) ? opened : shown.at(shift.row, source);
  }
  return cells;
}
