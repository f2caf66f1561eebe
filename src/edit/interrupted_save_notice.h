#pragma once
// The opening of an edit after a save of the same file that was cut short.
#include <string>

#include "console/console.h"
#include "model/input_data_file.h"

// Reads `fileName` as ReadInputDataFileLeniently does. When a save of it in
// place was interrupted and left the copy of its old content, the edit says
// so first: a file the reader refuses ends the run with the reader's message
// and, beside it, where the old content is; a file that reads is edited after
// a notice screen that names the copy. `asRead` keeps the file as read.
LenientInputData ReadNamingInterruptedSave(Console& console, const std::string& fileName, FileAsRead& asRead);
