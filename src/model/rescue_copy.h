#pragma once
// The rescue copy of an edit that could not be saved: the edited frame in a
// new file, so that nothing typed is lost, and the sentence that names it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/bytes_form.h"
#include "model/frame_model.h"
#include "model/safe_save.h"

// What an edit keeps of the frame as read, to tell whether anything was
// changed: the length and a hash of the bytes it is written as, made as the
// bytes are made (never the whole file in memory). A copy of the frame itself
// would double the memory of the edit.
struct WrittenForm : BytesForm {
  static WrittenForm Of(const FrameModel& model);
  bool operator==(const WrittenForm&) const = default;
};

struct RescueCopy {
  std::optional<std::string> path;  // none when no copy could be written
  std::string note;                 // the Italian sentence that says where the edit is
};

// Writes `bytes` to a new file named after `fileName` with ".save" (".save1",
// ".save2", ... when that name is taken; an existing file is never written):
// beside the file, else in the home folder, else in the folder of temporary
// files ($TMPDIR, then /tmp).
RescueCopy WriteRescueCopy(const std::string& fileName, std::string_view bytes);
// The same with the content made as it is written. When what was written has
// the form `unchangedWhen`, the copy is removed again: there was nothing to
// rescue, and the note says so.
RescueCopy WriteRescueCopy(const std::string& fileName, const FileContent& content,
                           const std::optional<WrittenForm>& unchangedWhen = std::nullopt);

// The rescue copy of `edited` when its file would differ from that of
// `original`, the frame as read; the note says where the edit is, or that
// nothing was changed. No file is made whole in memory, so that it can be
// written when memory ran out.
std::string RescueEdit(const std::string& fileName, const FrameModel& edited, const WrittenForm& original);
std::string RescueEdit(const std::string& fileName, const FrameModel& edited, const FrameModel& original);

// Saves `edited` over `fileName`, which must still be the file read (`asRead`).
// A failed save throws FatalError with the save's message and, beside it, the
// note of the rescue copy of the edit. `beforeWriteInPlace` as for SafeSave.
void SaveEditedFrame(const std::string& fileName, const FrameModel& edited, const WrittenForm& original,
                     const std::optional<FileIdentity>& asRead, const std::function<void()>& beforeWriteInPlace = {});
void SaveEditedFrame(const std::string& fileName, const FrameModel& edited, const FrameModel& original,
                     const std::optional<FileIdentity>& asRead);
