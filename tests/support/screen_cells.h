#pragma once
// Reading cells with their colours.
#include <gtest/gtest.h>

#include <string>

#include "console/frame.h"

struct Colour {
  int foreground;
  int background;
  bool blinking = false;
};

// Whether the cells from `row`, `column` show `utf8` in `colour`; on failure
// the message says which cell differs and how.
::testing::AssertionResult CellsShow(const Frame& frame, int row, int column, const std::string& utf8,
                                     Colour colour);

// Whether two screens are the same: every cell with its colours, the cursor
// and its mark; on failure the message says where they first differ.
::testing::AssertionResult SameScreen(const Frame& actual, const Frame& expected);
