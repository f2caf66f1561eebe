#pragma once
// What stays on the normal screen after the program has left the full
// screen: the rows of its last frame that show anything.
#include <string>

#include "console/frame.h"
#include "terminal/palette.h"

// The rows that hold more than blanks on black, in order, each without its
// trailing blanks on black and ended by a line feed, in UTF-8. With a palette
// the colours and blinking are kept as SGR sequences, reset at each row's end.
std::string ClosingText(const Frame& frame, Palette palette);
