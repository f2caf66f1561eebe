#pragma once
// What the command-line modes that read one frame file (--draw, --results,
// --solve) say and test alike before they do their own work.
#include <string>

// Writes "qdxedit: message" on standard error, after what standard output
// holds so far, and returns `status`.
int Refuse(int status, const std::string& message);

// Whether `output` is the frame's own file: writing over it would lose the frame.
bool IsTheInputFile(const std::string& output, const std::string& file);

// "lo schema di carico N non c'è: il file F ne ha M".
std::string NoSuchLoadCaseWords(const std::string& file, int loadCase, int loadCaseCount);
