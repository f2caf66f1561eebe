// The painting a Console puts off until its cells are needed.
#include <stdexcept>
#include <utility>

#include "console/console.h"

void Console::DeferPainting(std::function<void(Console&)> paint) {
  PaintDeferred();
  deferred_.emplace(DeferredPainting{std::move(paint), foreground_, background_, false, row_, column_, {}});
}

// Only the first print on a cell since the painting was put off finds what
// the painting goes under.
// (The cells are on the screen: the bitset's unchecked access does.)
void Console::KeepCellsUnderPrint(std::size_t first, std::size_t count) {
  auto& written = deferred_->cellsWrittenSince;
  for (std::size_t cell = first; cell < first + count; ++cell) {
    if (written[cell]) continue;
    written[cell] = true;
    cellsUnderPrints_[cell] = frame_.cells[cell];
  }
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
  for (std::size_t cell = 0; cell < frame_.cells.size(); ++cell) {
    if (pending.cellsWrittenSince[cell]) frame_.cells[cell] = cellsUnderPrints_[cell];
  }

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

  for (std::size_t cell = 0; cell < frame_.cells.size(); ++cell) {
    if (pending.cellsWrittenSince[cell]) frame_.cells[cell] = printedSince[cell];
  }
  foreground_ = foreground;
  background_ = background;
  if (pending.cursorPlacedSince) {
    row_ = row;
    column_ = column;
  }
}
