#pragma once
// Centred messages and the key wait, shared by every screen.
#include <string>
#include <string_view>

#include "console/console.h"

// Prints `text` (code page 437) on `row`, starting at column (80 - length) / 2
// rounded half to even; no line end. The colours are left as they are.
void CenterText(Console& console, std::string_view text, double row);

// The program's own texts (UTF-8, turned into code page 437) at `row`, `column`,
// with and without a line end.
void PrintLineAt(Console& console, int row, int column, std::string_view utf8);
void PrintTextAt(Console& console, int row, int column, std::string_view utf8);

// Waits, using no CPU, until a key arrives and stores its key text in `key`.
void WaitKey(Console& console, std::string& key);
