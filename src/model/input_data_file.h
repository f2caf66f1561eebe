#pragma once
// The input data file: reading it into a FrameModel and writing it back.
#include <string>
#include <string_view>

#include "model/frame_model.h"
#include "model/value_lines.h"

// The file of a base name (8 characters, blank-padded): the name without its
// trailing blanks, a full stop and "QDX".
std::string InputDataFileName(const std::string& baseName);

// Reads the file `fileName` (a path). A file that is missing, truncated or does
// not hold an input data file ends the run (FatalError with an Italian message);
// the file is never changed. When `lines` is given, it receives the line of
// every value read.
FrameModel ReadInputDataFile(const std::string& fileName, FrameLines* lines = nullptr);

// The model held by `content`, the whole bytes of the file `fileName` (the name
// only appears in messages). Throws FatalError as ReadInputDataFile does.
// Blank lines (blanks, tabs, CR, LF) after the last load case and one closing
// end-of-file byte 26 are allowed; a file without any load case is not.
FrameModel ParseInputDataFile(std::string_view content, const std::string& fileName,
                              FrameLines* lines = nullptr);

// The bytes of the file for `model`, in the layout of the input data file.
std::string InputDataFileBytes(const FrameModel& model);

// Replaces the file through a safe save (temporary file in the same directory,
// flushed, renamed over the old one, permissions kept). A failed save leaves the
// old file as it was and throws FatalError saying so.
void WriteInputDataFile(const std::string& fileName, const FrameModel& model);
