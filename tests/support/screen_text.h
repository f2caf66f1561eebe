#pragma once
// Reading a frame the way a person reads the screen, in UTF-8.
#include <string>

#include "console/frame.h"

// The 80 cells of `row`.
std::string RowText(const Frame& frame, int row);
// `length` cells from `row`, `column`.
std::string CellsText(const Frame& frame, int row, int column, int length);
// Whether any row of the frame contains `text`.
bool ScreenShows(const Frame& frame, const std::string& text);
// The whole screen, one row a line, for failure messages.
std::string ScreenDump(const Frame& frame);
