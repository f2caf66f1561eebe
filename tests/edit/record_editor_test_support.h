#pragma once
// What the record editor tests share: a console on a scripted terminal whose
// script remembers where each step starts, and the look of a form's fields.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "console/scripted_terminal.h"
#include "support/screen_text.h"

struct EditorRun {
  ScriptedTerminal terminal;
  Console console{terminal};
  bool changeFlag = false;

  // Appends keys and gives the index of the first of them, so that
  // terminal.framesAtKey()[index] is the screen the user saw before typing them.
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

// Whether `width` cells from `row`, `column` are an input field that has been
// left (dark grey on light grey) with the cells on either side not part of it.
inline bool ShowsLeftField(const Frame& frame, int row, int column, int width) {
  auto inField = [&](int c) { return frame.at(row, c).foreground() == 8 && frame.at(row, c).background() == 7; };
  for (int c = column; c < column + width; ++c) {
    if (!inField(c)) return false;
  }
  return (column == 1 || !inField(column - 1)) && (column + width > kScreenColumns || !inField(column + width));
}

// Whether `text` stands at `row`, `column` in black on cyan.
inline bool ShowsFormText(const Frame& frame, int row, int column, const std::string& utf8Text) {
  const int length = static_cast<int>(Cp437(utf8Text).size());
  for (int c = column; c < column + length; ++c) {
    if (frame.at(row, c).foreground() != 0 || frame.at(row, c).background() != 3) return false;
  }
  return CellsText(frame, row, column, length) == utf8Text;
}

// A record number that no table of two records has, at each prompt.
struct UnusableRecordNumber {
  std::string choice;
  std::string typed;
};
inline const std::vector<UnusableRecordNumber> kUnusableForTwoRecords = {
    {"1", "3"},  {"1", "-1"}, {"1", "0.5"}, {"1", "1.5"}, {"2", "0"},     {"2", "3"},
    {"2", "1.5"}, {"3", "0"}, {"3", "3"},   {"3", "2.5"}, {"3", "1E+20"}, {"2", "-2"},
};

// Keys that the record menu must ignore.
inline const std::vector<std::string> kKeysTheMenuIgnores = {"a", "X", "0", "4", kEscKey, kLeftKey,
                                                             kUpKey, kPgDnKey, kDeleteKey, " "};
