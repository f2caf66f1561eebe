#pragma once
// Whether the full screen can run here at all, found out before curses takes
// over the terminal, so that a refusal leaves nothing drawn and nothing held.
#include <optional>
#include <string>

// What stands in the way of the full screen, as the Italian message to end
// the run with; nothing when the keyboard and the screen are a terminal that
// can place the cursor.
std::optional<std::string> TerminalRefusal();

// The message for a terminal type, from what its description says: `known`
// false when there is no description for it, `placesCursor` whether it can
// move the cursor to a given row and column.
std::optional<std::string> TerminalTypeRefusal(const std::string& type, bool known, bool placesCursor);
