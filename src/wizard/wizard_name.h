#pragma once
// The name dialogue of the new file.
#include <string>

#include "console/console.h"

namespace wizard {

// Asks "Nome del nuovo file" until the name is one a new file can have, no
// entry of the current directory holds it in any letter case and a file can
// be made there; returns the
// name of the file to create (the name without a typed ".QDX" in any letter
// case, cut to 8 characters, then ".QDX").
std::string AskNewFileName(Console& console);

// Why `baseName` (cut to 8 characters, no trailing blanks) cannot name a new
// file in the current directory: a message for row 13, or empty when it can.
// A name that begins with a full stop is refused (".", ".." and hidden files),
// and so is any name when no file can be made in the folder (a folder the
// user may not write, a disk that is full or read-only): the message says why.
std::string NewFileNameRefusal(const std::string& baseName);

}  // namespace wizard
