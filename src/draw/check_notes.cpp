#include "draw/check_notes.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "check/check_command.h"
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

// The lines a load case spans in the file, from its counts to its last load.
struct LineRange {
  int first = 0;
  int last = 0;
};

LineRange RangeOf(const LoadCaseLines& lines) {
  LineRange range{lines.nodalCount, std::max(lines.nodalCount, lines.memberCount)};
  for (const auto* loads : {&lines.nodalLoads, &lines.memberLoads}) {
    for (int k = 1; k <= static_cast<int>(loads->size()); ++k) {
      const LoadLines load = loads->at(k);
      range.last = std::max(range.last, *std::max_element(load.begin(), load.end()));
    }
  }
  return range;
}

// The spans of the load cases other than `loadCase`, in file order: findings
// there are about loads the picture does not show.
std::vector<LineRange> OtherCases(const FrameLines& lines, int loadCase) {
  std::vector<LineRange> ranges;
  for (int c = 1; c <= static_cast<int>(lines.loadCases.size()); ++c) {
    const LineRange range = RangeOf(lines.loadCase(c));
    if (c != loadCase && range.first > 0) ranges.push_back(range);
  }
  return ranges;
}

bool InOneOf(const std::vector<LineRange>& ranges, int line) {
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), line,
                                      [](int value, const LineRange& range) { return value < range.first; });
  return after != ranges.begin() && line <= std::prev(after)->last;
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

std::vector<PictureNote> CheckNotes(const FrameModel& model, const FrameLines& lines, int loadCase) {
  return CheckNotes(model, lines, BuildNumericFrame(model), loadCase);
}

std::vector<PictureNote> CheckNotes(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric,
                                    int loadCase) {
  const std::vector<LineRange> otherCases = OtherCases(lines, loadCase);
  const auto commaLine = [&lines](int line) {
    return std::find(lines.commaLines.begin(), lines.commaLines.end(), line) != lines.commaLines.end();
  };
  std::vector<Finding> shown;
  for (Finding& finding : CheckFrameAsRead(model, lines, numeric, CheckAllButStability)) {
    // a comma moves every value after it, those of the case drawn as well
    if (!InOneOf(otherCases, finding.line) || commaLine(finding.line)) shown.push_back(std::move(finding));
  }
  return NotesOfFindings(shown);
}
