// The painting a Console puts off until its cells are needed.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "console/console.h"

void Console::DeferPainting(std::function<void(Console&)> paint) {
  PaintDeferred();
  deferred_.emplace(DeferredPainting{std::move(paint), foreground_, background_, false, row_, column_, {}});
}

// Only the first print on a cell since the painting was put off finds what
// the painting goes under.
void Console::KeepCellsUnderPrint(std::size_t first, std::size_t count) {
  deferred_->cellsWrittenSince.Mark(first, first + count, [this](std::size_t from, std::size_t to) {
    std::copy(frame_.cells.begin() + from, frame_.cells.begin() + to, cellsUnderPrints_.begin() + from);
  });
}

// Until the cursor is placed again, it stands where the painting leaves it.
void Console::PaintDeferredUnlessCursorPlaced() {
  if (deferred_ && !deferred_->cursorPlacedSince) PaintDeferred();
}

// Paints on the cells, with the colours and from the cursor, of the moment it
// was put off; what was printed since goes back over it (its places never
// depend on the painting: the cursor was placed first), and the colours and
// the cursor of now come back.
void Console::PaintDeferred() {
  if (!deferred_) return;
  DeferredPainting pending = std::move(*deferred_);
  deferred_.reset();
  const int foreground = foreground_;
  const int background = background_;
  const int row = row_;
  const int column = column_;
  const auto printedSince = frame_.cells;
  pending.cellsWrittenSince.ForEachRun([this](std::size_t from, std::size_t to) {
    std::copy(cellsUnderPrints_.begin() + from, cellsUnderPrints_.begin() + to, frame_.cells.begin() + from);
  });

  foreground_ = pending.foreground;
  background_ = pending.background;
  if (pending.cursorPlacedSince) {
    row_ = pending.row;
    column_ = pending.column;
  }
  pending.paint(*this);
  if (foreground_ != pending.foreground || background_ != pending.background) {
    throw std::logic_error("a deferred painting changed the colours");
  }

  pending.cellsWrittenSince.ForEachRun([this, &printedSince](std::size_t from, std::size_t to) {
    std::copy(printedSince.begin() + from, printedSince.begin() + to, frame_.cells.begin() + from);
  });
  foreground_ = foreground;
  background_ = background;
  if (pending.cursorPlacedSince) {
    row_ = row;
    column_ = column;
  }
}
