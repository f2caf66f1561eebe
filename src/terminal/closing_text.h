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

// The line under the closing reminder that says how the run ended, in UTF-8
// with a line feed. A file is named as given, without its folder when that
// is the current one, and made printable.
std::string SavedLine(const std::string& fileName);    // "salvato NAME.QDX"
std::string UnsavedLine(const std::string& fileName);  // after Ctrl-C or SIGQUIT in an edit
// Which parts of the new file the wizard wrote; empty before it had a name.
std::string WizardLine(const std::string& fileName, bool framePartWritten, int loadCasesWritten);
