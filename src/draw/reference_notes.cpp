#include "draw/reference_notes.h"

#include <set>
#include <string>
#include <string_view>

#include "check/frame_check.h"
#include "console/cp437.h"

namespace {

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t Utf8Length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0                  ? 4
                                                                      : 0;
  if (length == 0 || length > text.size() || (length == 2 && lead < 0xC2)) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// A message of mixed UTF-8 and code page 437 bytes, as code page 437.
std::string MessageInCp437(std::string_view message) {
  std::string text;
  while (!message.empty()) {
    const std::size_t length = Utf8Length(message);
    if (length == 0) {
      text += message[0];  // a byte of a quoted value, already code page 437
      message.remove_prefix(1);
      continue;
    }
    text += Cp437(message.substr(0, length));
    message.remove_prefix(length);
  }
  return text;
}

// The lines of the load numbers of every load case other than `loadCase`:
// findings there are about loads the picture does not show.
std::set<int> LinesOfOtherCases(const FrameLines& lines, int loadCase) {
  std::set<int> other;
  for (int c = 1; c <= static_cast<int>(lines.loadCases.size()); ++c) {
    if (c == loadCase) continue;
    const LoadCaseLines& caseLines = lines.loadCase(c);
    for (const LoadLines& load : caseLines.nodalLoads) other.insert(load[0]);
    for (const LoadLines& load : caseLines.memberLoads) other.insert(load[0]);
  }
  other.erase(0);
  return other;
}

}  // namespace

std::vector<PictureNote> NotesOfFindings(const std::vector<Finding>& findings) {
  std::vector<PictureNote> notes;
  for (const Finding& finding : findings) {
    const std::string where = finding.line > 0 ? "riga " + std::to_string(finding.line) + ": " : "";
    notes.push_back({Cp437(where) + MessageInCp437(finding.message), finding.level == FindingLevel::error});
  }
  return notes;
}

std::vector<PictureNote> ReferenceNotes(const FrameModel& model, const FrameLines& lines, int loadCase) {
  const std::set<int> otherCases = LinesOfOtherCases(lines, loadCase);
  std::vector<Finding> shown;
  for (const Finding& finding : CheckReferences(model, lines)) {
    if (!otherCases.contains(finding.line)) shown.push_back(finding);
  }
  return NotesOfFindings(shown);
}
