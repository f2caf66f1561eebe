/*
 * Compares cells with an expected text and colour, or one whole screen with another, and stops at
 * the first difference. The failure message names the place, gives both sides and ends with a dump
 * of the screen where the cells differ. Text is compared as UTF-8, while cells are counted in
 * CP437 characters, one to a cell.
 */
#include "support/screen_cells.h"

#include "console/cp437.h"
#include "support/screen_text.h"

namespace {

// Gives, for example, "7 on 1 blinking".
std::string Described(int foreground, int background, bool blinking) {
  return std::to_string(foreground) + " on " + std::to_string(background) + (blinking ? " blinking" : "");
}

}  // namespace

::testing::AssertionResult CellsShow(const Frame& frame, int row, int column, const std::string& utf8,
                                     Colour colour) {
  // The UTF-8 size would count too many cells: "é" takes two bytes there but one in CP437.
  const int length = static_cast<int>(Cp437(utf8).size());
  const std::string shown = CellsText(frame, row, column, length);
  // The text is checked before the colours. CellsText stops at the right edge, so a text that runs
  // past it comes back short and fails here, before the loop below could ask for a column off the
  // screen.
  if (shown != utf8) {
    return ::testing::AssertionFailure() << "row " << row << " column " << column << " shows \"" << shown
                                         << "\" instead of \"" << utf8 << "\"\n"
                                         << ScreenDump(frame);
  }
  for (int c = column; c < column + length; ++c) {
    const Cell& cell = frame.at(row, c);
    if (cell.foreground() != colour.foreground || cell.background() != colour.background ||
        cell.blinking() != colour.blinking) {
      return ::testing::AssertionFailure() << "row " << row << " column " << c << " (of \"" << utf8
                                           << "\") has colours "
                                           << Described(cell.foreground(), cell.background(), cell.blinking())
                                           << ", expected "
                                           << Described(colour.foreground, colour.background, colour.blinking);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameScreen(const Frame& actual, const Frame& expected) {
  // Row by row from the top left, so the difference reported is the first in reading order.
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& shown = actual.at(row, column);
      const Cell& wanted = expected.at(row, column);
      if (shown == wanted) continue;
      return ::testing::AssertionFailure()
             << "row " << row << " column " << column << " shows \"" << CellsText(actual, row, column, 1) << "\" in "
             << Described(shown.foreground(), shown.background(), shown.blinking()) << " instead of \""
             << CellsText(expected, row, column, 1) << "\" in "
             << Described(wanted.foreground(), wanted.background(), wanted.blinking()) << "\n"
             << ScreenDump(actual) << "instead of\n"
             << ScreenDump(expected);
    }
  }
  // Reached only when the cells agree; a difference in the cursor alone is therefore reported
  // without a dump.
  if (actual.cursorRow != expected.cursorRow || actual.cursorColumn != expected.cursorColumn ||
      actual.cursorMarkVisible != expected.cursorMarkVisible) {
    return ::testing::AssertionFailure() << "the cursor stands at row " << actual.cursorRow << " column "
                                         << actual.cursorColumn << (actual.cursorMarkVisible ? " marked" : "")
                                         << " instead of row " << expected.cursorRow << " column "
                                         << expected.cursorColumn << (expected.cursorMarkVisible ? " marked" : "");
  }
  return ::testing::AssertionSuccess();
}
