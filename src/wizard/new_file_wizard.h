#pragma once
#include <string>

#include "console/console.h"

// Leads the user through a whole new input data file in the current directory
// and writes it: the frame part in one pass, then each load case as it is typed.
// Finds the colours 0 on 3 set, and leaves them so. Returns the file's name.
std::string NewFileWizard(Console& console);
