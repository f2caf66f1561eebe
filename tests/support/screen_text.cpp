/*
 * Turns the character bytes of a frame's cells into UTF-8, leaving colours out; the row, search
 * and dump functions all build on CellsText.
 */
#include "support/screen_text.h"

#include "console/cp437.h"

std::string CellsText(const Frame& frame, int row, int column, int length) {
  std::string bytes;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    bytes.push_back(static_cast<char>(frame.at(row, c).character));
  }
  return Utf8FromCp437(bytes);
}

std::string RowText(const Frame& frame, int row) { return CellsText(frame, row, 1, kScreenColumns); }

bool ScreenShows(const Frame& frame, const std::string& text) {
  // Rows are searched one at a time, so text that wraps is not found.
  for (int row = 1; row <= kScreenRows; ++row) {
    if (RowText(frame, row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string ScreenDump(const Frame& frame) {
  std::string dump;
  // The bar marks the right edge, making trailing blanks visible.
  for (int row = 1; row <= kScreenRows; ++row) dump += RowText(frame, row) + "|\n";
  return dump;
}
