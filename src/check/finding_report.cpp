#include "check/finding_report.h"

#include <algorithm>

#include "console/printable_text.h"

namespace {

// "nessun errore", "1 errore", "2 errori".
std::string Counted(std::size_t count, const char* none, const char* one, const char* many) {
  if (count == 0) return none;
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string FindingLine(const std::string& fileName, const Finding& finding) {
  const char* level = finding.level == FindingLevel::error ? "errore" : "avviso";
  // Messages quote values from the file, which may hold anything.
  return PrintableText(fileName) + ":" + std::to_string(finding.line) + ": " + level + ": " +
         PrintableText(finding.message) + "\n";
}

std::string SummaryLine(const std::string& fileName, const std::vector<Finding>& findings) {
  const auto errors = static_cast<std::size_t>(std::count_if(
      findings.begin(), findings.end(), [](const Finding& f) { return f.level == FindingLevel::error; }));
  const std::size_t warnings = findings.size() - errors;
  return PrintableText(fileName) + ": " + Counted(errors, "nessun errore", "errore", "errori") + ", " +
         Counted(warnings, "nessun avviso", "avviso", "avvisi") + "\n";
}

std::string ShortList(const std::string& fileName, const std::vector<Finding>& findings) {
  std::string text;
  const std::size_t shown = std::min(findings.size(), kShortListLines);
  for (std::size_t i = 0; i < shown; ++i) text += FindingLine(fileName, findings[i]);
  const std::size_t rest = findings.size() - shown;
  if (rest == 1) text += "... e un altro: qdxedit --check " + PrintableText(fileName) + "\n";
  if (rest > 1) text += "... e altri " + std::to_string(rest) + ": qdxedit --check " + PrintableText(fileName) + "\n";
  return text;
}

std::string RefusalText(const std::string& fileName, const std::string& message, const std::string& context) {
  std::string text = PrintableText(fileName) + ": " + PrintableText(message) + "\n";
  if (!context.empty()) text += PrintableText(context) + "\n";
  return text;
}
