#pragma once
// A console on a scripted terminal whose script remembers where each step's
// keys start, so that a test can look at the screen the user saw before them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/scripted_terminal.h"

struct ScriptedSession {
  ScriptedTerminal terminal;
  Console console{terminal};

  // Appends keys and gives the index of the first of them, so that
  // ScreenBefore(index) is the screen the user saw before typing them.
  std::size_t Type(std::string_view text);
  std::size_t Keys(const std::vector<std::string>& keys);
  // The screen right before key `key` (from 0) was read.
  const Frame& ScreenBefore(std::size_t key) const;

 private:
  std::size_t queued_ = 0;
};
