#pragma once
// A wizard run on the scripted terminal in a fresh current directory, with
// the script remembering where each step starts; cells read with their colours.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/scripted_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "wizard/new_file_wizard.h"

struct WizardRun {
  ScopedTempDir directory;
  ScriptedTerminal terminal;
  Console console{terminal};

  // Appends keys; gives the index of the first, for ScreenBefore.
  std::size_t Type(std::string_view text) {
    const std::size_t first = queued_;
    terminal.Type(text);
    queued_ += text.size();
    return first;
  }
  // The colours the start-up leaves for the wizard.
  void Run() {
    console.SetColours(0, 3, 14);
    NewFileWizard(console);
  }
  const Frame& ScreenBefore(std::size_t key) const { return terminal.framesAtKey().at(key); }
  std::string File(const std::string& name) const { return ReadFileBytes(directory.path() / name); }

 private:
  std::size_t queued_ = 0;
};

// What follows the name for the smallest file: empty heading, no records, E = 1,
// one load case without loads, N at the notice.
inline constexpr std::string_view kEmptyFrameAfterName = "\r0\r0\r0\r0\r1\r0\r0\rN";
inline const std::string kEmptyFrameBytes = "\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n";

struct Colour {
  int foreground;
  int background;
  bool blinking = false;
};
inline constexpr Colour kText{0, 3};
inline constexpr Colour kTitle{14, 0};
inline constexpr Colour kRedWord{4, 3};
inline constexpr Colour kPanel{15, 4};

// Whether the cells from `row`, `column` show `utf8` in `colour`.
inline ::testing::AssertionResult CellsShow(const Frame& frame, int row, int column, const std::string& utf8,
                                            Colour colour) {
  const int length = static_cast<int>(Cp437(utf8).size());
  const std::string shown = CellsText(frame, row, column, length);
  if (shown != utf8) {
    return ::testing::AssertionFailure() << "(" << row << ", " << column << ") shows \"" << shown
                                         << "\" instead of \"" << utf8 << "\"\n"
                                         << ScreenDump(frame);
  }
  for (int c = column; c < column + length; ++c) {
    const Cell& cell = frame.at(row, c);
    if (cell.foreground() != colour.foreground || cell.background() != colour.background ||
        cell.blinking() != colour.blinking) {
      return ::testing::AssertionFailure() << "(" << row << ", " << c << ") has colours " << cell.foreground()
                                           << " on " << cell.background() << (cell.blinking() ? " blinking" : "")
                                           << ", expected " << colour.foreground << " on " << colour.background
                                           << (colour.blinking ? " blinking" : "");
    }
  }
  return ::testing::AssertionSuccess();
}
