#pragma once
// A console on a scripted terminal whose script remembers where each step
// starts, for the flow tests of the edit run and the load case editor.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "support/screen_text.h"

struct ScriptedRun {
  ScriptedTerminal terminal;
  Console console{terminal};

  ScriptedRun() { console.SetColours(0, 3); }

  // Appends keys and gives the index of the first of them, so that
  // ScreenBefore(index) is the screen the user saw before typing them.
  std::size_t Type(std::string_view text) {
    const std::size_t first = queued_;
    terminal.Type(text);
    queued_ += text.size();
    return first;
  }
  std::size_t Keys(const std::vector<std::string>& keys) {
    const std::size_t first = queued_;
    terminal.Keys(keys);
    queued_ += keys.size();
    return first;
  }
  const Frame& ScreenBefore(std::size_t key) const { return terminal.framesAtKey().at(key); }

 private:
  std::size_t queued_ = 0;
};
