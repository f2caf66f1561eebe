#pragma once
// What is printed below the closing reminder after an edit saved its file:
// the check's findings of the file written, a warning for each table whose
// references now name other records than when the file was read, and where
// the file as read is kept when the edit brought in an error it did not have.
#include <string>

#include "edit/edit_existing_file.h"

// The lines, in UTF-8, each ended by a line feed. Writes the copy of the file
// as read (NAME.QDX~, model/previous_version.h) when the check of the file
// written finds a new error, and says so when the bytes as read could not be
// had again exactly. The edited frame and its history are let go once the
// references are compared, and the memory they took is given back before the
// written file is read back.
std::string EditEndingReport(EditRecord& record);
