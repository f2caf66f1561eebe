#include "startup/edit_ending.h"

#include <new>

#include "check/check_command.h"
#include "check/reference_changes.h"
#include "console/printable_text.h"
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

// The bytes as read, not the file read again: the save has replaced it.
std::string PreviousVersionLine(const EditRecord& record, const FileCheck& written) {
  if (!FindsNewError(record.fileName, written, record.bytesAsRead)) return {};
  const PreviousVersion kept = KeepPreviousVersion(record.fileName, record.bytesAsRead);
  if (kept.path.empty()) {
    return "la versione precedente non è stata conservata (" + kept.error + ")\n";
  }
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
  // The written file is read back for its check: the edited frame has done
  // its part, and its memory goes before that of the file read back.
  record.edited = FrameModel{};
  const FileCheck written = CheckWrittenFile(record.fileName);
  return FindingsAfterWrite(record.fileName, written) + references +
         Guarded(record, [&] { return PreviousVersionLine(record, written); });
}
