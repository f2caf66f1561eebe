#pragma once
// Shared by the start-up tests: reading cells with their colours, and a run of
// the whole start-up with actions that only record how they were called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/frame.h"
#include "console/scripted_terminal.h"
#include "startup/start_up.h"
#include "support/screen_text.h"

struct Colour {
  int foreground;
  int background;
  bool blinking = false;
};

// Whether the cells from `row`, `column` show `utf8` in `colour`.
inline ::testing::AssertionResult CellsShow(const Frame& frame, int row, int column, const std::string& utf8,
                                            Colour colour) {
  const std::string bytes = Cp437(utf8);
  if (CellsText(frame, row, column, static_cast<int>(bytes.size())) != utf8) {
    return ::testing::AssertionFailure() << "row " << row << " column " << column << " shows \""
                                         << CellsText(frame, row, column, static_cast<int>(bytes.size()))
                                         << "\" instead of \"" << utf8 << "\"\n"
                                         << ScreenDump(frame);
  }
  for (int c = column; c < column + static_cast<int>(bytes.size()); ++c) {
    const Cell& cell = frame.at(row, c);
    if (cell.foreground() != colour.foreground || cell.background() != colour.background ||
        cell.blinking() != colour.blinking) {
      return ::testing::AssertionFailure() << "row " << row << " column " << c << " has colours "
                                           << cell.foreground() << " on " << cell.background()
                                           << (cell.blinking() ? " blinking" : "") << ", expected "
                                           << colour.foreground << " on " << colour.background
                                           << (colour.blinking ? " blinking" : "");
    }
  }
  return ::testing::AssertionSuccess();
}

// What the actions saw.
struct RecordedActions {
  int newFileRuns = 0;
  std::vector<std::string> editedFiles;
  std::vector<Colour> coloursFound;
};

// Runs the start-up on the scripted keys: one key for the start screen, then `typed`.
inline void RunStartUp(ScriptedTerminal& terminal, Console& console, RecordedActions& recorded,
                       const std::string& typed) {
  terminal.Type("x").Type(typed);
  StartUpActions actions{
      [&recorded](Console& c) {
        ++recorded.newFileRuns;
        recorded.coloursFound.push_back({c.foreground(), c.background()});
      },
      [&recorded](Console& c, const std::string& fileName) {
        recorded.editedFiles.push_back(fileName);
        recorded.coloursFound.push_back({c.foreground(), c.background()});
      },
  };
  StartUp(console, actions);
}
