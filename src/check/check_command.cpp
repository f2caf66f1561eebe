#include "check/check_command.h"

#include <cstdio>
#include <algorithm>
#include <exception>
#include <new>
#include <optional>

#include "check/finding_report.h"
#include "check/frame_check.h"
#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "model/out_of_memory.h"

namespace {

struct FileCheck {
  std::vector<Finding> findings;
  std::string refusal;  // not empty: the reader refused the file
};

FileCheck CheckFile(const std::string& fileName) {
  FileCheck result;
  try {
    FrameLines lines;
    const FrameModel model = ReadInputDataFile(fileName, &lines);
    result.findings = CheckFrame(model, lines);
  } catch (const FatalError& error) {
    result.refusal = RefusalText(fileName, error.what(), error.context());
  } catch (const std::bad_alloc&) {
    result.refusal = RefusalText(fileName, kOutOfMemory, {});
  } catch (const std::exception& error) {
    result.refusal = RefusalText(fileName, error.what(), {});
  }
  return result;
}

FileCheck CheckContent(std::string_view content, const std::string& fileName) {
  FileCheck result;
  try {
    FrameLines lines;
    const FrameModel model = ParseInputDataFile(content, fileName, &lines);
    result.findings = CheckFrame(model, lines);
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

bool HasError(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    if (finding.level == FindingLevel::error) return true;
  }
  return false;
}

}  // namespace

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
    std::string text;
    for (const Finding& finding : result.findings) text += FindingLine(file, finding);
    text += SummaryLine(file, result.findings);
    std::fputs(text.c_str(), stdout);
    if (HasError(result.findings) && status == 0) status = 1;
  }
  std::fflush(stdout);
  return status;
}

bool FindsNewError(const std::string& fileName, std::string_view before) {
  const FileCheck after = CheckFile(fileName);
  const FileCheck earlier = CheckContent(before, fileName);
  if (!after.refusal.empty()) return earlier.refusal.empty();
  if (!earlier.refusal.empty()) return HasError(after.findings);
  const std::vector<std::string> now = ErrorMessages(after.findings);
  const std::vector<std::string> then = ErrorMessages(earlier.findings);
  return !std::includes(then.begin(), then.end(), now.begin(), now.end());
}

std::string FindingsAfterWrite(const std::string& fileName) {
  const FileCheck result = CheckFile(fileName);
  if (!result.refusal.empty()) return result.refusal;
  return ShortList(fileName, result.findings);
}
