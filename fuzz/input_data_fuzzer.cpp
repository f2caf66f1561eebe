// Feeds arbitrary bytes to the input data reader, strict and lenient. A
// refused file (InputDataRefusal, at a line of the file) is an expected
// outcome; a crash, a sanitizer report, a broken round trip, a refusal that
// names no line of the file, the two readings disagreeing, or the large
// tables' reading on threads (forced here on tables of any size) giving
// anything but the reading in order is a fault; so is the check of a frame
// that reads, its rules forced on threads, finding anything but the check in
// order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/frame_check.h"
#include "console/fatal_error.h"
#include "console/number_text.h"
#include "model/input_data_file.h"
#include "model/table_threads.h"
#include "model/value_lines.h"
#include "structure/numeric_frame.h"
#include "support/lines_text.h"

namespace {

// Texts and the shape of every table must survive a write and a read; the
// numbers are checked apart (NumbersAsWritten).
bool SameTextsAndShape(const FrameModel& first, const FrameModel& second) {
  if (first.heading != second.heading || first.elasticModulus != second.elasticModulus ||
      first.nodes != second.nodes || first.sections != second.sections || first.members != second.members ||
      first.crossbeamCount() != second.crossbeamCount() || first.loadCaseCount() != second.loadCaseCount() ||
      first.maxNodalLoads != second.maxNodalLoads || first.maxMemberLoads != second.maxMemberLoads) {
    return false;
  }
  for (int i = 1; i <= first.crossbeamCount(); ++i) {
    if (CrossbeamNodes(first.crossbeams[i]).size() != CrossbeamNodes(second.crossbeams[i]).size()) return false;
  }
  for (int c = 1; c <= first.loadCaseCount(); ++c) {
    if (first.loadCases[c].nodalLoads.count() != second.loadCases[c].nodalLoads.count() ||
        first.loadCases[c].memberLoads.count() != second.loadCases[c].memberLoads.count()) {
      return false;
    }
  }
  return true;
}

// Every number of the model in file order: crossbeam nodes, then loads.
std::vector<float> NumbersOf(const FrameModel& model) {
  std::vector<float> numbers;
  for (const Crossbeam& crossbeam : model.crossbeams) {
    for (const float node : CrossbeamNodes(crossbeam)) numbers.push_back(node);
  }
  for (const LoadCase& loadCase : model.loadCases) {
    for (const LoadTable* loads : {&loadCase.nodalLoads, &loadCase.memberLoads}) {
      for (int load = 1; load <= loads->count(); ++load) {
        for (int column = 1; column <= loads->valuesPerLoad(); ++column) numbers.push_back(loads->at(load, column));
      }
    }
  }
  return numbers;
}

// The numbers come back as their number print form (7 digits) reads: as the
// single nearest to it, which need not be the number itself.
bool NumbersAsWritten(const FrameModel& written, const FrameModel& read) {
  const std::vector<float> before = NumbersOf(written);
  const std::vector<float> after = NumbersOf(read);
  if (before.size() != after.size()) return false;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (StoreAsSingle(TextToNumber(NumberToText(before[i]))) != after[i]) return false;
  }
  return true;
}

// Whatever reads, written and read again (in the same way) gives the same
// model, and what the writer wrote from a file it wrote itself reads back to
// the same bytes. A FatalError on a later read escapes and is reported as a
// fault.
template <typename Read>
void CheckRoundTrip(const FrameModel& model, Read read) {
  const std::string written = InputDataFileBytes(model);
  const FrameModel again = read(written);
  if (!SameTextsAndShape(model, again) || !NumbersAsWritten(model, again)) __builtin_trap();
  const std::string writtenAgain = InputDataFileBytes(again);
  if (InputDataFileBytes(read(writtenAgain)) != writtenAgain) __builtin_trap();
}

// A refusal names a line the file has (or the one after its last), a stop
// that is not before its cause, and its text is its message.
void CheckRefusal(std::string_view content, const InputDataRefusal& refusal) {
  const auto lines = static_cast<int>(std::count(content.begin(), content.end(), '\n') +
                                      std::count(content.begin(), content.end(), '\r'));
  const int cause = refusal.cause().line;
  if (cause < 1 || cause > lines + 1 || refusal.cause().words.empty()) __builtin_trap();
  if (refusal.stop() && (refusal.stop()->line < cause || refusal.stop()->line > lines + 1)) __builtin_trap();
  if (RefusalText(refusal) != std::string(refusal.what()) + "\n") __builtin_trap();
  if (RefusalText(refusal).rfind("FUZZ.QDX:" + std::to_string(cause) + ": errore: ", 0) != 0) __builtin_trap();
}

bool StrictlyRefused(std::string_view content) {
  try {
    ParseInputDataFile(content, "FUZZ.QDX");
  } catch (const InputDataRefusal& refusal) {
    CheckRefusal(content, refusal);
    return true;
  }
  return false;
}

// What a reading gives under `setting`: the file's bytes as written again,
// every line and where a lenient reading ended, or the refusal's text.
std::string ReadingOutcome(std::string_view content, const TableThreads& setting, bool lenient) {
  try {
    if (lenient) {
      const LenientInputData read = ParseInputDataFileLeniently(content, "FUZZ.QDX", setting);
      return "read\n" + InputDataFileBytes(read.model) + "\n" + std::to_string(static_cast<int>(read.loadCaseEnd));
    }
    FrameLines lines;
    const FrameModel model = ParseInputDataFile(content, "FUZZ.QDX", &lines, setting);
    return "read\n" + InputDataFileBytes(model) + "\n" + LinesText(lines);
  } catch (const InputDataRefusal& refusal) {
    return "refused\n" + RefusalText(refusal);
  }
}

// Runs of two records after a sample of two, on three threads: the layout
// guesses of even a small file start runs, right or wrong.
void CheckReadingOnThreads(std::string_view content) {
  const TableThreads inOrder{.threads = 1};
  const TableThreads onThreads{.threads = 3, .sampleRecords = 2};
  for (const bool lenient : {false, true}) {
    if (ReadingOutcome(content, onThreads, lenient) != ReadingOutcome(content, inOrder, lenient)) __builtin_trap();
  }
}

// The check in order and on three threads, of the whole model and of one let
// go that builds its numbers in shares, as the editor and `--check` run it.
void CheckFindingsOnThreads(std::string_view content) {
  FrameLines lines;
  FrameModel model = ParseInputDataFile(content, "FUZZ.QDX", &lines);
  const NumericFrame numeric = BuildNumericFrame(model, FrameLoads::leftOut);
  const std::vector<Finding> inOrder = CheckFrame(model, lines, numeric, {.threads = 1});
  if (CheckFrame(model, lines, numeric, {.threads = 3}) != inOrder) __builtin_trap();
  if (CheckFrameLettingGo(std::move(model), lines, {.threads = 3}) != inOrder) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  LenientInputData lenient;
  try {
    lenient = ParseInputDataFileLeniently(content, "FUZZ.QDX");
  } catch (const InputDataRefusal& refusal) {
    CheckRefusal(content, refusal);
    // What the lenient reading refuses, the strict one refuses too.
    if (StrictlyRefused(content)) {
      CheckReadingOnThreads(content);
      return 0;
    }
    __builtin_trap();
  }
  CheckReadingOnThreads(content);
  CheckRoundTrip(lenient.model, [](const std::string& bytes) {
    return ParseInputDataFileLeniently(bytes, "FUZZ.QDX").model;
  });
  // A file with all its load cases reads strictly as the same model; one that
  // ends early is refused by the strict reading.
  if (lenient.loadCaseEnd != LoadCaseEnd::complete) {
    if (StrictlyRefused(content)) return 0;
    __builtin_trap();
  }
  const FrameModel strict = ParseInputDataFile(content, "FUZZ.QDX");
  if (!(strict == lenient.model)) __builtin_trap();
  CheckRoundTrip(strict, [](const std::string& bytes) { return ParseInputDataFile(bytes, "FUZZ.QDX"); });
  CheckFindingsOnThreads(content);
  return 0;
}
