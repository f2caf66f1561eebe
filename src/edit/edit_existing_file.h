#pragma once
#include <string>

#include "console/console.h"

// The edit of one existing input data file: read, scope choice, the tables,
// the load cases and their menu, and the write that ends every path.
// `fileName` is the file exactly as it is named in the current directory.
void EditExistingFile(Console& console, const std::string& fileName);
