#pragma once
// What the command-line modes that read one frame file (--draw, --results,
// --solve) say and test alike before they do their own work.
#include <string>
#include <string_view>

#include "model/frame_model.h"
#include "model/value_lines.h"

// Writes "qdxedit: message" on standard error, after what standard output
// holds so far, and returns `status`.
int Refuse(int status, const std::string& message);

// Reads `file` into `model` and `lines`. When the reader refuses the file,
// writes its message on standard error, after what standard output holds so
// far, and returns false.
bool ReadFrameFile(const std::string& file, FrameModel& model, FrameLines& lines);

// Whether `output` is the frame's own file: writing over it would lose the frame.
bool IsTheInputFile(const std::string& output, const std::string& file);

// Writes `bytes` to `output` by the safe save: the message of its failure,
// empty when written.
std::string SaveFailure(const std::string& output, std::string_view bytes);

// "lo schema di carico N non c'è: il file F ne ha M".
std::string NoSuchLoadCaseWords(const std::string& file, int loadCase, int loadCaseCount);
