#pragma once
// The rescue copy of an edit that could not be saved: the edited frame in a
// new file, so that nothing typed is lost, and the sentence that names it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/frame_model.h"
#include "model/safe_save.h"

struct RescueCopy {
  std::optional<std::string> path;  // none when no copy could be written
  std::string note;                 // the Italian sentence that says where the edit is
};

// Writes `bytes` to a new file named after `fileName` with ".save" (".save1",
// ".save2", ... when that name is taken; an existing file is never written):
// beside the file, or in the home folder when that cannot be written.
RescueCopy WriteRescueCopy(const std::string& fileName, std::string_view bytes);

// What an edit keeps of the frame as read, to tell whether anything was
// changed: the length and a hash of the bytes it is written as. A copy of the
// frame itself would double the memory of the edit.
struct WrittenForm {
  std::size_t length = 0;
  std::size_t hash = 0;
  static WrittenForm Of(const FrameModel& model);
  static WrittenForm Of(std::string_view bytes);
  bool operator==(const WrittenForm&) const = default;
};

// The rescue copy of `edited` when its file would differ from that of
// `original`, the frame as read; the note says where the edit is, or that
// nothing was changed.
std::string RescueEdit(const std::string& fileName, const FrameModel& edited, const WrittenForm& original);
std::string RescueEdit(const std::string& fileName, const FrameModel& edited, const FrameModel& original);

// Saves `edited` over `fileName`, which must still be the file read (`asRead`).
// A failed save throws FatalError with the save's message and, beside it, the
// note of the rescue copy of the edit.
void SaveEditedFrame(const std::string& fileName, const FrameModel& edited, const WrittenForm& original,
                     const std::optional<FileIdentity>& asRead);
void SaveEditedFrame(const std::string& fileName, const FrameModel& edited, const FrameModel& original,
                     const std::optional<FileIdentity>& asRead);
