#pragma once
// Shared by the start-up tests: a run of the whole start-up with actions that
// only record how they were called (and the colour check of the cells).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/scripted_terminal.h"
#include "startup/start_up.h"
#include "support/screen_cells.h"
#include "support/screen_text.h"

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
