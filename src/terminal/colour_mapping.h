#pragma once
// How the sixteen PC foregrounds, eight backgrounds and blinking of a cell
// are shown with the colours that the terminal has. Include it after the
// program's own headers: curses defines macros with common names.
#include <curses.h>

#include <vector>

#include "console/frame.h"
#include "terminal/palette.h"
#include "terminal/screen_characters.h"


Palette PaletteFor(bool hasColours, int colours, int colourPairs);

// The curses colour number of PC colour 0 to 7 (PC order: black, blue, green,
// cyan, red, magenta, brown, light grey).
short CursesColourOf(int pcColour);

struct ColourPair {
  short pair;
  short foreground;
  short background;
};
// The colour pairs to set up once with init_pair; every pair a cell can use.
std::vector<ColourPair> ColourPairs(Palette palette);

struct CellStyle {
  short pair = 0;
  attr_t attributes = A_NORMAL;
};
CellStyle StyleOf(const Cell& cell, Palette palette);

// The cell as curses draws it: its code page 437 glyph in its colours.
cchar_t CursesCellOf(const Cell& cell, Palette palette);
// The same with the glyph the screen's character set allows for it.
cchar_t CursesCellOf(const Cell& cell, Palette palette, const ScreenGlyph& glyph);
