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
std::string PreviousVersionLine(const EditRecord& record) {
  if (!FindsNewError(record.fileName, record.bytesAsRead)) return {};
  const PreviousVersion kept = KeepPreviousVersion(record.fileName, record.bytesAsRead);
  if (kept.path.empty()) {
    return "la versione precedente non è stata conservata (" + kept.error + ")\n";
  }
  return "la versione precedente è in " + PrintableText(kept.path) + "\n";
}

// A part of the report that runs out of memory says so in its place: the
// file is saved all the same.
std::string Guarded(std::string (*part)(const EditRecord&), const EditRecord& record) {
  try {
    return part(record);
  } catch (const std::bad_alloc&) {
    return FileMessageLine(record.fileName, 0, kErrorWord, kOutOfMemory);
  }
}

}  // namespace

std::string EditEndingReport(const EditRecord& record) {
  if (!record.saved) return {};
  return FindingsAfterWrite(record.fileName) + Guarded(ReferenceWarnings, record) +
         Guarded(PreviousVersionLine, record);
}
