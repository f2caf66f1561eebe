#pragma once
// qdxedit --check FILE.QDX...: the frame check of each file, printed in the
// compilers' form "FILE:LINE: errore: messaggio", one summary line per file;
// and the short list of findings shown after an edit.
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "check/frame_check.h"
#include "model/frame_model.h"
#include "model/value_lines.h"
#include "structure/numeric_frame.h"

// The rules a check runs over a frame and its numbers: CheckFrame, or a part of it.
// They read the loads from the model: the check builds its numeric frames
// without them (FrameLoads::leftOut).
using FrameRules = std::vector<Finding> (*)(const FrameModel& model, const FrameLines& lines,
                                            const NumericFrame& numeric);

// The rules (CheckFrame unless told) over a frame as the reader left it, with
// each line that holds a comma outside quotes as one error; the findings
// about the values the comma moved are left out, and one note says how many.
// `numeric` is the frame built from `model`, when the caller has it already.
std::vector<Finding> CheckFrameAsRead(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric,
                                      FrameRules rules = CheckFrame);
std::vector<Finding> CheckFrameAsRead(const FrameModel& model, const FrameLines& lines);
// The same of a frame the caller gives up: without a comma, the model is let
// go (left empty) before the stability rule runs, which lowers the check's
// peak of memory by the model's size.
std::vector<Finding> CheckFrameAsRead(FrameModel&& model, const FrameLines& lines);

// Returns the exit status: 0 no file has an error, 1 one has, 2 a file could
// not be read.
int RunFrameCheck(const std::vector<std::string>& files);

// The check of a file: its findings, or the reader's refusal.
struct FileCheck {
  std::vector<Finding> findings;
  std::string refusal;  // not empty: the reader refused the file (its text)
};

// The check of the file just written by an edit or the wizard, read back.
// Never throws: a file the reader refuses, or memory that runs out, gives
// its message as the refusal.
FileCheck CheckWrittenFile(const std::string& fileName);

// The findings of that check, at most ten lines and a pointer to the whole
// list; empty when there are none.
std::string FindingsAfterWrite(const std::string& fileName, const FileCheck& written);
std::string FindingsAfterWrite(const std::string& fileName);

// True when the check refused the file or found an error in it.
bool HoldsAnError(const FileCheck& check);

// True when `after`, the check of the file `fileName` just written, finds an
// error that the file's content `before` (the bytes read before the edit) did
// not have: an error message that `before` gives fewer times or not at all, or a
// file the reader refuses now but read before.
bool FindsNewError(const std::string& fileName, const FileCheck& after, std::string_view before);
