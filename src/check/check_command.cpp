#include "check/check_command.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "check/finding_report.h"
#include "check/frame_check.h"
#include "model/input_data_file.h"
#include "model/message_text.h"
#include "model/out_of_memory.h"
#include "model/value_lines.h"

namespace {

// The records of `table` that end before line `line`: the file's first ones,
// as it holds them in order.
template <class Record, class Lines, class LastLine>
RecordTable<Record> RecordsBefore(const RecordTable<Record>& table, const Lines& lines, int line, LastLine lastLine) {
  RecordTable<Record> kept;
  for (int i = 1; i <= table.count() && static_cast<std::size_t>(i) <= lines.size(); ++i) {
    if (lastLine(LineOf(lines, i)) >= line) break;
    kept.Append(table[i]);
  }
  return kept;
}

// The frame as the file holds it before line `line`: what a comma there
// leaves in its place.
FrameModel FrameBefore(const FrameModel& model, const FrameLines& lines, int line) {
  FrameModel before;
  before.heading = model.heading;
  before.nodes = RecordsBefore(model.nodes, lines.nodes, line, [](const NodeLines& at) {
    return std::max({at.x, at.y, at.restraint, at.springConstant});
  });
  before.crossbeams = RecordsBefore(model.crossbeams, lines.crossbeams, line,
                                    [](const CrossbeamLines& at) { return at.terminator; });
  if (lines.elasticModulus < line) before.elasticModulus = model.elasticModulus;
  before.sections = RecordsBefore(model.sections, lines.sections, line, [](const SectionLines& at) {
    return std::max({at.shape, at.value1, at.value2, at.value3});
  });
  before.members = RecordsBefore(model.members, lines.members, line, [](const MemberLines& at) {
    return std::max({at.firstNode, at.secondNode, at.memberType, at.section, at.foundationWidth, at.subgradeModulus});
  });
  before.loadCases = RecordsBefore(model.loadCases, lines.loadCases, line, [](const LoadCaseLines& at) {
    int last = at.memberCount;
    for (const auto* loads : {&at.nodalLoads, &at.memberLoads}) {
      if (loads->empty()) continue;
      const LoadLines lastLoad = loads->back();
      last = std::max(last, *std::max_element(lastLoad.begin(), lastLoad.end()));
    }
    return last;
  });
  before.maxNodalLoads = model.maxNodalLoads;
  before.maxMemberLoads = model.maxMemberLoads;
  return before;
}

FileCheck CheckFile(const std::string& fileName) {
  FileCheck result;
  try {
    FrameLines lines;
    FrameModel model = ReadInputDataFile(fileName, &lines);
    result.findings = CheckFrameAsRead(std::move(model), lines);
  } catch (const InputDataRefusal& refusal) {
    result.refusal = RefusalText(refusal);
  } catch (const std::bad_alloc&) {
    result.refusal = FileMessageLine(fileName, 0, kErrorWord, kOutOfMemory);
  } catch (const std::exception& error) {
    result.refusal = FileMessageLine(fileName, 0, kErrorWord, error.what());
  }
  return result;
}

FileCheck CheckContent(std::string_view content, const std::string& fileName) {
  FileCheck result;
  try {
    FrameLines lines;
    FrameModel model = ParseInputDataFile(content, fileName, &lines);
    result.findings = CheckFrameAsRead(std::move(model), lines);
  } catch (const std::exception& error) {
    result.refusal = error.what();
  }
  return result;
}

// The messages of the errors, sorted, so that two checks can be compared
// whatever lines the errors stand on.
std::vector<std::string> ErrorMessages(const std::vector<Finding>& findings) {
  std::vector<std::string> messages;
  for (const Finding& finding : findings) {
    if (finding.level == FindingLevel::error) messages.push_back(finding.message);
  }
  std::sort(messages.begin(), messages.end());
  return messages;
}

}  // namespace

// A comma outside quotes splits its value in two, and every value after it
// is read one place on: each such line is one error, and the findings about
// moved values are left out, with one note that says how many. Those are the
// findings from the first comma on, and those before it that a check of the
// frame as it stands before the comma does not give as well (a finding about
// the whole frame, drawn from the moved members).
std::vector<Finding> CheckFrameAsRead(const FrameModel& model, const FrameLines& lines) {
  return CheckFrameAsRead(model, lines, BuildNumericFrame(model, FrameLoads::leftOut));
}

std::vector<Finding> CheckFrameAsRead(FrameModel&& model, const FrameLines& lines) {
  // The frame as it stands before a comma is cut from the whole model: it is kept.
  if (!lines.commaLines.empty()) return CheckFrameAsRead(model, lines);
  return CheckFrameLettingGo(std::move(model), lines);
}

std::vector<Finding> CheckFrameAsRead(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric,
                                      FrameRules rules) {
  std::vector<Finding> findings = rules(model, lines, numeric);
  if (lines.commaLines.empty()) return findings;
  const int firstComma = lines.commaLines.front();
  const FrameModel cut = FrameBefore(model, lines, firstComma);
  const std::vector<Finding> before = rules(cut, lines, BuildNumericFrame(cut, FrameLoads::leftOut));
  const auto moved = std::stable_partition(findings.begin(), findings.end(), [&](const Finding& f) {
    return f.line < firstComma && std::find(before.begin(), before.end(), f) != before.end();
  });
  const auto leftOut = static_cast<std::size_t>(findings.end() - moved);
  findings.erase(moved, findings.end());
  for (const int line : lines.commaLines) findings.push_back({line, FindingLevel::error, CommaLineWords(line)});
  if (leftOut > 0) findings.push_back({firstComma, FindingLevel::note, ShiftedFindingsWords(leftOut, firstComma)});
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

int RunFrameCheck(const std::vector<std::string>& files) {
  int status = 0;
  for (const std::string& file : files) {
    const FileCheck result = CheckFile(file);
    if (!result.refusal.empty()) {
      std::fflush(stdout);
      std::fputs(result.refusal.c_str(), stderr);
      status = 2;
      continue;
    }
    std::fputs(FindingsText(file, result.findings).c_str(), stdout);
    if (HasError(result.findings) && status == 0) status = 1;
  }
  std::fflush(stdout);
  return status;
}

bool HoldsAnError(const FileCheck& check) { return !check.refusal.empty() || HasError(check.findings); }

bool FindsNewError(const std::string& fileName, const FileCheck& after, std::string_view before) {
  // A file that reads with no error holds no new one: the bytes as read need no check.
  if (!HoldsAnError(after)) return false;
  const FileCheck earlier = CheckContent(before, fileName);
  if (!after.refusal.empty()) return earlier.refusal.empty();
  if (!earlier.refusal.empty()) return HasError(after.findings);
  const std::vector<std::string> now = ErrorMessages(after.findings);
  const std::vector<std::string> then = ErrorMessages(earlier.findings);
  return !std::includes(then.begin(), then.end(), now.begin(), now.end());
}

FileCheck CheckWrittenFile(const std::string& fileName) { return CheckFile(fileName); }

std::string FindingsAfterWrite(const std::string& fileName) {
  return FindingsAfterWrite(fileName, CheckFile(fileName));
}

std::string FindingsAfterWrite(const std::string& fileName, const FileCheck& written) {
  if (!written.refusal.empty()) return written.refusal;
  return ShortList(fileName, written.findings);
}
