#pragma once
// The start screen: the logo, the credit box, the title box with its notice,
// and the wait for any key.
#include <array>
#include <string_view>

#include "console/console.h"

// The logo: the program's name in block letters, 6 rows of 78 characters, each
// beginning with one blank (UTF-8).
extern const std::array<std::string_view, 6> kLogoRows;
// The middle row of the credit box, 78 characters between its bars (UTF-8).
extern const std::string_view kCreditRow;

// Draws the start screen; the line end of its last row scrolls rows 1 to 24 up
// by one, so the finished screen has the logo on rows 1 to 8 and the key prompt
// on row 23.
void DrawStartScreen(Console& console);

// The start screen, then one key (discarded).
void ShowStartScreen(Console& console);
