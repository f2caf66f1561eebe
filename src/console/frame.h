#pragma once
// One whole screen as the Console hands it to a Terminal.
#include <array>
#include <cstdint>

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// A cell's attribute byte: bit 7 blink, bits 4 to 6 background, bits 0 to 3 foreground.
struct Cell {
  unsigned char character = ' ';
  std::uint8_t attribute = 0x07;

  int foreground() const { return attribute & 0x0F; }
  int background() const { return (attribute >> 4) & 0x07; }
  bool blinking() const { return (attribute & 0x80) != 0; }
  bool operator==(const Cell&) const = default;
};

struct Frame {
  std::array<Cell, kScreenRows * kScreenColumns> cells{};
  int cursorRow = 1;       // 1 to 25
  int cursorColumn = 1;    // 1 to 80 (a pending column 81 shows in column 80)
  bool cursorMarkVisible = false;
  int border = 0;

  const Cell& at(int row, int column) const { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  Cell& at(int row, int column) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
};
