#pragma once
// What the record editor tests share: the scripted session with a change
// flag, and the look of a form's fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/frame.h"
#include "console/keys.h"
#include "support/screen_cells.h"
#include "support/screen_text.h"
#include "support/scripted_session.h"

// The scripted session with the flag the editors set when they change a table.
struct EditorRun : ScriptedSession {
  bool changeFlag = false;

  // An editor that acted: the flag is set, every key was used, and the form's
  // colours (black on cyan) are left set.
  void ExpectFinishedWithChange() const {
    EXPECT_TRUE(changeFlag);
    EXPECT_EQ(terminal.keysLeft(), 0U);
    EXPECT_EQ(console.foreground(), 0);
    EXPECT_EQ(console.background(), 3);
  }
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
inline ::testing::AssertionResult ShowsFormText(const Frame& frame, int row, int column,
                                                const std::string& utf8Text) {
  return CellsShow(frame, row, column, utf8Text, Colour{0, 3});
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
