#include "startup/edit_ending.h"

#include <new>
#include <optional>

#include "check/check_command.h"
#include "check/reference_changes.h"
#include "console/printable_text.h"
#include "model/freed_memory.h"
#include "model/message_text.h"
#include "model/out_of_memory.h"
#include "model/previous_version.h"

namespace {

std::string ReferenceWarnings(const EditRecord& record) {
  std::string text;
  for (const ChangedReferences& changed : FindChangedReferences(record.edited, record.history)) {
    text += PrintableText(record.fileName) + ": avviso: " + ChangedReferencesMessage(changed) + "\n";
  }
  return text;
}

std::string NotKeptLine(const std::string& reason) {
  return "la versione precedente non è stata conservata (" + reason + ")\n";
}

// The bytes as read, not the file now at the name: the save has replaced it.
// Bytes that cannot be had exactly as they were read are never claimed as
// the previous version.
std::string PreviousVersionLine(EditRecord& record, const FileCheck& written) {
  if (!HoldsAnError(written)) return {};
  const std::optional<std::string> bytes = record.fileAsRead.TakeBytes();
  if (!bytes) return NotKeptLine(record.fileAsRead.whyNot());
  if (!FindsNewError(record.fileName, written, *bytes)) return {};
  const PreviousVersion kept = KeepPreviousVersion(record.fileName, *bytes);
  if (kept.path.empty()) return NotKeptLine(kept.error);
  return "la versione precedente è in " + PrintableText(kept.path) + "\n";
}

// A part of the report that runs out of memory says so in its place: the
// file is saved all the same.
template <class Part>
std::string Guarded(const EditRecord& record, const Part& part) {
  try {
    return part();
  } catch (const std::bad_alloc&) {
    return FileMessageLine(record.fileName, 0, kErrorWord, kOutOfMemory);
  }
}

}  // namespace

std::string EditEndingReport(EditRecord& record) {
  if (!record.saved) return {};
  const std::string references = Guarded(record, [&] { return ReferenceWarnings(record); });
  // The written file is read back for its check: the edited frame and its
  // history have done their part, and their memory goes back to the system
  // before that of the file read back is taken.
  record.edited = FrameModel{};
  record.history = EditHistory{};
  GiveFreedMemoryBack();
  const FileCheck written = CheckWrittenFile(record.fileName);
  return FindingsAfterWrite(record.fileName, written) + references +
         Guarded(record, [&] { return PreviousVersionLine(record, written); });
}
