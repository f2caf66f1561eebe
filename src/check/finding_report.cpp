/*
 * Turns findings into the text the user reads. The full list and the short one word each finding
 * by its level and keep the order they are given: nothing is sorted here. The full list ends with
 * the counts of errors and warnings, the short one with the number of findings it drops.
 */
#include "check/finding_report.h"

#include <algorithm>

#include "console/printable_text.h"
#include "model/message_text.h"

namespace {

std::size_t CountOf(const std::vector<Finding>& findings, FindingLevel level) {
  return static_cast<std::size_t>(
      std::count_if(findings.begin(), findings.end(), [level](const Finding& f) { return f.level == level; }));
}

std::string_view LevelWord(FindingLevel level) {
  switch (level) {
    case FindingLevel::error: return kErrorWord;
    case FindingLevel::warning: return kWarningWord;
    // A note leaves the switch for the return below, so that the function ends in a return
    // whatever the level.
    case FindingLevel::note: break;
  }
  return kNoteWord;
}

// "nessun errore", "1 errore", "2 errori".
std::string Counted(std::size_t count, const char* none, const char* one, const char* many) {
  if (count == 0) return none;
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string FindingLine(const std::string& fileName, const Finding& finding) {
  return FileMessageLine(fileName, finding.line, LevelWord(finding.level), finding.message);
}

// Notes enter neither count: a list of notes alone reads "nessun errore, nessun avviso".
std::string SummaryLine(const std::string& fileName, const std::vector<Finding>& findings) {
  const std::size_t errors = CountOf(findings, FindingLevel::error);
  const std::size_t warnings = CountOf(findings, FindingLevel::warning);
  return PrintableText(fileName) + ": " + Counted(errors, "nessun errore", "errore", "errori") + ", " +
         Counted(warnings, "nessun avviso", "avviso", "avvisi") + "\n";
}

// A frame may have tens of thousands of findings: each line is put straight
// into the list, the file name made printable once.
std::string FindingsText(const std::string& fileName, const std::vector<Finding>& findings) {
  std::string text;
  const std::string printableName = PrintableText(fileName);
  for (const Finding& finding : findings) {
    AppendFileMessageLine(text, printableName, finding.line, LevelWord(finding.level), finding.message);
  }
  text += SummaryLine(fileName, findings);
  return text;
}

// Warnings and notes alone give false, so they leave the exit status of --check at 0.
bool HasError(const std::vector<Finding>& findings) { return CountOf(findings, FindingLevel::error) > 0; }

std::string ShortList(const std::string& fileName, const std::vector<Finding>& findings) {
  std::string text;
  const std::size_t shown = std::min(findings.size(), kShortListLines);
  for (std::size_t i = 0; i < shown; ++i) text += FindingLine(fileName, findings[i]);
  // `shown` is at most the size, so the unsigned difference cannot wrap. Ten findings leave 0 and
  // no closing line, eleven leave 1 and take the singular, fourteen give "e altri 4".
  const std::size_t rest = findings.size() - shown;
  if (rest == 1) text += "... e un altro: qdxedit --check " + PrintableText(fileName) + "\n";
  if (rest > 1) text += "... e altri " + std::to_string(rest) + ": qdxedit --check " + PrintableText(fileName) + "\n";
  return text;
}
