#pragma once
// Centred messages and the key wait, shared by every screen.
#include <string>
#include <string_view>

#include "console/console.h"

// Prints `text` (code page 437) on `row`, starting at column (80 - length) / 2
// rounded half to even; no line end. The colours are left as they are.
void CenterText(Console& console, std::string_view text, double row);

// Waits, using no CPU, until a key arrives and stores its key text in `key`.
void WaitKey(Console& console, std::string& key);
