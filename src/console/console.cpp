/*
 * Emulates a colour text screen in memory: prints change cells, cursor and colours, and the
 * terminal gets the frame only through Present, called directly or before a key is asked for. A
 * painting may be pending in `deferred_`, so methods that depend on its cells or on the cursor
 * settle it before they go on. A bit for each row records what was written since the last clear,
 * which lets ClearScreen refill only those rows.
 */
#include "console/console.h"

#include <algorithm>
#include <bit>

#include "console/fatal_error.h"
#include "console/number_text.h"

namespace {

// Row 25 stays out of scrolling.
constexpr int kScrollingRows = 24;

void RequireRange(int value, int lowest, int highest) {
  if (value < lowest || value > highest) throw FatalError(kIllegalFunctionCall);
}

}  // namespace

Console::Console(Terminal& terminal) : terminal_(terminal) {}

void Console::SelectTextMode() {
  // The screen is always the colour text mode of 80 x 25; nothing to switch.
}

// Foregrounds 16 to 31 are colours 0 to 15 with the blink bit, and only the low three bits of the
// background are kept. Foreground 20 on background 9 gives 0x80 | 0x10 | 0x04 = 0x94.
std::uint8_t Console::CurrentAttribute() const {
  const int blink = foreground_ >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((background_ % 8) << 4) | (foreground_ % 16));
}

// Row 1 is bit 0. Code that changes cells must record their rows, or the next ClearScreen leaves
// the old text standing.
void Console::MarkRowWritten(int row) { rowsWrittenSinceClear_ |= std::uint32_t{1} << (row - 1); }

void Console::ClearScreen() {
  deferred_.reset();  // every cell it would have painted is cleared
  const std::uint8_t attribute = CurrentAttribute();
  // Rows left blank by the last clear still carry its colours, so a new attribute makes all of
  // them stale.
  if (attribute != clearedAttribute_) rowsWrittenSinceClear_ = kAllRows;
  // One blank row, then copies of it: a plain fill of two-byte cells is
  // several times slower.
  std::array<Cell, kScreenColumns> blankRow;
  blankRow.fill(Cell{' ', attribute});
  // Visits the set bits from the lowest: `rows & (rows - 1)` drops the one just done, so 0b101
  // clears rows 1 and 3.
  for (std::uint32_t rows = rowsWrittenSinceClear_; rows != 0; rows &= rows - 1) {
    const int rowIndex = std::countr_zero(rows);
    std::copy(blankRow.begin(), blankRow.end(), frame_.cells.begin() + rowIndex * kScreenColumns);
  }
  rowsWrittenSinceClear_ = 0;
  clearedAttribute_ = attribute;
  row_ = 1;
  column_ = 1;
}

void Console::SetColours(std::optional<int> foreground, std::optional<int> background,
                         std::optional<int> border) {
  // All values are checked before one is stored, so a refused call changes nothing.
  if (foreground) RequireRange(*foreground, 0, 31);
  if (background) RequireRange(*background, 0, 15);
  if (border) RequireRange(*border, 0, 15);
  if (foreground) foreground_ = *foreground;
  if (background) background_ = *background;
  if (border) border_ = *border;
}

void Console::SetCursor(std::optional<int> row, std::optional<int> column) {
  if (row) RequireRange(*row, 1, kScreenRows);
  if (column) RequireRange(*column, 1, kScreenColumns);
  // With both given, the new position owes nothing to earlier output, and the painting can wait.
  // With one, the other coordinate is kept from before and must be settled first.
  if (row && column) {
    if (deferred_) deferred_->cursorPlacedSince = true;
  } else if (row || column) {
    PaintDeferredUnlessCursorPlaced();
  }
  if (row) row_ = *row;
  if (column) column_ = *column;
}

void Console::ScrollRowsUp() {
  PaintDeferred();
  rowsWrittenSinceClear_ |= (std::uint32_t{1} << kScrollingRows) - 1;
  auto& cells = frame_.cells;
  // The copy runs forward to a lower address, so each row is read before it is overwritten.
  std::copy(cells.begin() + kScreenColumns, cells.begin() + kScrollingRows * kScreenColumns, cells.begin());
  std::fill(cells.begin() + (kScrollingRows - 1) * kScreenColumns, cells.begin() + kScrollingRows * kScreenColumns,
            Cell{' ', CurrentAttribute()});
}

void Console::LineEnd() {
  PaintDeferredUnlessCursorPlaced();
  if (row_ < kScrollingRows) {
    ++row_;
  } else {
    // Rows 24 and 25 both scroll rows 1 to 24; row 25 itself never moves.
    ScrollRowsUp();
    row_ = kScrollingRows;
  }
  column_ = 1;
}

// Character after character from the cursor, a line end before any that
// finds the cursor past column 80; a row's share at a time.
void Console::WriteCharacters(std::string_view text) {
  const std::uint8_t attribute = CurrentAttribute();
  while (!text.empty()) {
    // The column may rest at 81 after a full row; the line end waits for a further character. From
    // column 71, 100 characters go out as 10, 80 and 10, leaving the cursor at column 11.
    if (column_ > kScreenColumns) LineEnd();
    const auto run = std::min(text.size(), static_cast<std::size_t>(kScreenColumns + 1 - column_));
    const auto first = static_cast<std::size_t>((row_ - 1) * kScreenColumns + (column_ - 1));
    // Has to come before the cells are overwritten, and is asked for each run because LineEnd can
    // settle the painting in between.
    if (deferred_) KeepCellsUnderPrint(first, run);
    MarkRowWritten(row_);
    for (std::size_t i = 0; i < run; ++i) frame_.cells[first + i] = Cell{static_cast<unsigned char>(text[i]), attribute};
    column_ += static_cast<int>(run);
    text.remove_prefix(run);
  }
}

void Console::PrintFitted(std::string_view text) {
  PaintDeferredUnlessCursorPlaced();
  const int room = kScreenColumns + 1 - column_;
  // A text too long for the rest of the row moves whole to the next: at column 75 there is room
  // for 6, so 7 characters start a new row. At column 1 a move would gain nothing, and the text
  // wraps instead.
  if (!text.empty() && static_cast<int>(text.size()) > room && column_ != 1) LineEnd();
  WriteCharacters(text);
}

void Console::PrintText(std::string_view text) { PrintFitted(text); }

void Console::PrintLine(std::string_view text) {
  PrintFitted(text);
  LineEnd();
}

void Console::PrintNumber(float number, bool lineEnd) {
  PrintFitted(NumberPrintForm(number));
  if (lineEnd) LineEnd();
}

void Console::PrintUsing(std::string_view pattern, double number, bool lineEnd) {
  PaintDeferredUnlessCursorPlaced();
  // Skips the fitting of PrintFitted, so a formatted number can be split across two rows.
  WriteCharacters(FormatUsing(pattern, number));
  if (lineEnd) LineEnd();
}

void Console::ShowCursorMark(bool visible) { cursorMarkVisible_ = visible; }

void Console::Present() {
  PaintDeferred();
  frame_.cursorRow = row_;
  // Column 81, the state after a full row, is shown as 80.
  frame_.cursorColumn = std::min(column_, kScreenColumns);
  frame_.cursorMarkVisible = cursorMarkVisible_;
  frame_.border = border_;
  terminal_.Present(frame_);
}

void Console::PresentUnlessKeyWaiting() {
  // With a key already waiting the drawing is skipped, so the terminal can lag behind the frame
  // until a later Present.
  if (!terminal_.KeyWaiting()) Present();
}

std::string Console::PollKey() {
  PresentUnlessKeyWaiting();
  return terminal_.PollKey();
}

std::string Console::ReadKey() {
  PresentUnlessKeyWaiting();
  return terminal_.ReadKey();
}

const Frame& Console::frame() {
  PaintDeferred();
  return frame_;
}

// Not const, like `column` and `frame`: the answer may require the pending painting to be done
// first.
int Console::row() {
  PaintDeferredUnlessCursorPlaced();
  return row_;
}

int Console::column() {
  PaintDeferredUnlessCursorPlaced();
  return column_;
}
