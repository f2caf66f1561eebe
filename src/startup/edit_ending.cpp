#include "startup/edit_ending.h"

#include "check/check_command.h"
#include "check/reference_changes.h"
#include "console/printable_text.h"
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

}  // namespace

std::string EditEndingReport(const EditRecord& record) {
  if (!record.saved) return {};
  return FindingsAfterWrite(record.fileName) + ReferenceWarnings(record) + PreviousVersionLine(record);
}
