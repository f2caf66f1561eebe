#pragma once
// Which cells of a frame differ from the frame the terminal shows.
#include <array>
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

// A row whose changed cells up to column `last` are, from column `first`
// on, its shown cells moved `by` columns: to the right when positive
// (characters inserted at `first`), to the left when negative (characters
// deleted at `first`). The terminal can move them itself; only the |by|
// cells the move opens and the changed cells before `first` are then drawn.
struct RowShift {
  int row;
  int first;
  int last;
  int by;

  int count() const { return by > 0 ? by : -by; }
  // The first of the cells the move opens: at the start of an insertion, at
  // the end of a deletion.
  int openedFrom() const { return by > 0 ? first : last - count() + 1; }
  bool opens(int column) const { return column >= openedFrom() && column < openedFrom() + count(); }
  // Where the terminal deletes: the cells an insertion pushes past `last`,
  // or the deleted ones.
  int closedAt() const { return by > 0 ? last - count() + 1 : first; }
  bool operator==(const RowShift&) const = default;
};

// The rows worth moving: at least `minimumMoved` cells move, by at most
// `widest` columns.
std::vector<RowShift> RowShifts(const Frame& shown, const Frame& next, int minimumMoved, int widest);

// The row as the terminal shows it after the move: the shown cells moved,
// the cells opened by it left as `opened`.
std::array<Cell, kScreenColumns> ShiftedRow(const Frame& shown, const RowShift& shift, const Cell& opened);
