#pragma once
// Where a drawing may go: standard output when it is not a terminal, or a
// file other than the frame's own.
#include <string>

// "-" is standard output.
inline constexpr const char* kStandardOutput = "-";

// Why the picture of `file` cannot go to `output`; empty when it can.
std::string PictureOutputFault(const std::string& file, const std::string& output);
