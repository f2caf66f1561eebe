/*
 * Takes one solve request from the frame file to a finished report and turns each outcome into an
 * exit status. Each stage needs the one before it: the file is read, the case number is held
 * against the model, the numeric frame is built and checked, and the analysis is made. Only then
 * is a ReportOutput opened. It receives the header and the cases block by block, and its closing
 * step decides whether the run counts as solved.
 */
#include "solve/solve_command.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "check/check_command.h"
#include "check/command_support.h"
#include "check/finding_report.h"
#include "check/frame_check.h"
#include "console/cp437.h"
#include "console/printable_text.h"
#include "model/message_text.h"
#include "solve/csv_report.h"
#include "solve/linear_analysis.h"
#include "solve/reported_sections.h"
#include "solve/text_report.h"
#include "structure/numeric_frame.h"

namespace {

constexpr int kSolved = 0;
constexpr int kNotSolved = 1;
constexpr int kRefused = 2;

// Where the report goes: standard output piece by piece, or a file written
// safely once it is whole.
class ReportOutput : public ReportSink {
 public:
  ReportOutput(std::string path, std::FILE* stream) : path_(std::move(path)), stream_(stream) {}
  bool toStandardOutput() const { return path_ == "-"; }
  void Write(std::string_view text) override {
    if (!toStandardOutput()) {
      // Nothing reaches path_ until Finish, so a run that stops among the cases leaves no half
      // report there.
      content_ += text;
    } else if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
      // Write returns nothing, so a short write is only remembered here; Finish turns it into a
      // message.
      failed_ = true;
    }
  }
  // Returns an error message, empty on success.
  std::string Finish() {
    if (toStandardOutput()) {
      // Buffered text may fail only when it is flushed, so the flush comes first and runs even if
      // a piece has already failed.
      if (std::fflush(stream_) != 0 || failed_) return "il rapporto non è stato scritto sull'uscita standard";
      return {};
    }
    return SaveFailure(path_, content_);
  }

 private:
  std::string path_;
  std::FILE* stream_;
  std::string content_;
  bool failed_ = false;
};

std::vector<std::string> WarningLines(const std::string& file, const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings)
    if (finding.level == FindingLevel::warning) lines.push_back(FindingLine(file, finding));
  return lines;
}

// A requested case makes first and last equal, so a single block of one case is solved; otherwise
// the range is 1 to count. Each block is written before the next is solved.
void WriteCases(const LinearAnalysis& analysis, const SolveRequest& request, ReportOutput& output) {
  const int count = analysis.frame().loadCaseCount();
  const int first = request.loadCase.value_or(1);
  const int last = request.loadCase.value_or(count);
  for (int block = first; block <= last; block += kCasesPerSolve) {
    // The last block is cut to the cases left: with blocks of 8 and last = 10, they would start at
    // 1 and 9 and hold 8 and 2 cases.
    for (const CaseResults& results : analysis.SolveCases(block, std::min(kCasesPerSolve, last - block + 1))) {
      if (!request.csv) {
        WriteTextReportCase(results, count, output);
      } else {
        WriteCsvReportCase(results, output);
        // The CSV rows carry no warning, so it goes to stderr; the text report puts the same words
        // under the case's title.
        if (const std::optional<std::string> warning = SoilTensionWarning(results))
          std::fprintf(stderr, "%s: avviso: %s\n", PrintableText(request.file).c_str(), warning->c_str());
      }
    }
  }
}

}  // namespace

int RunFrameSolve(const SolveRequest& request) { return RunFrameSolve(request, stdout); }

int RunFrameSolve(const SolveRequest& request, std::FILE* stream) {
  const std::string& file = request.file;
  // Tested before reading, since saving the report there would replace the frame's data.
  if (request.output != "-" && IsTheInputFile(request.output, file))
    return Refuse(kRefused, "il rapporto non va sul file del telaio " + PrintableText(file) + ": scegliere un altro -o");
  FrameModel model;
  FrameLines lines;
  try {
    if (!ReadFrameFile(file, model, lines)) return kRefused;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fputs(FileMessageLine(file, 0, kErrorWord, error.what()).c_str(), stderr);
    return kRefused;
  }
  // WriteCases takes the number without checking it, so the range 1 to loadCaseCount() must be
  // settled here, once the model is known.
  if (request.loadCase && (*request.loadCase < 1 || *request.loadCase > model.loadCaseCount()))
    return Refuse(kRefused, NoSuchLoadCaseWords(file, *request.loadCase, model.loadCaseCount()));
  const NumericFrame frame = BuildNumericFrame(model);
  const std::vector<Finding> findings = CheckFrameAsRead(model, lines, frame);
  if (HasError(findings)) {
    // With --csv standard output is kept for the table, so the findings go to stderr.
    std::fputs(FindingsText(file, findings).c_str(), request.csv ? stderr : stdout);
    std::fflush(stdout);
    return kNotSolved;
  }
  std::vector<std::string> warnings = WarningLines(file, findings);
  const LinearAnalysis analysis(frame, request.poisson);
  if (analysis.failure()) return Refuse(kNotSolved, PrintableText(file) + ": " + *analysis.failure());
  if (analysis.conditionWarning()) warnings.push_back(PrintableText(file) + ": avviso: " + *analysis.conditionWarning() + "\n");

  ReportOutput output(request.output, stream);
  if (request.csv) {
    for (const std::string& warning : warnings) std::fputs(warning.c_str(), stderr);
    output.Write(CsvReportHeader());
  } else {
    output.Write(TextReportHeader({PrintableText(file), PrintableText(Utf8FromCp437(model.heading)), request.poisson,
                                   warnings}));
  }
  WriteCases(analysis, request, output);
  if (const std::string failure = output.Finish(); !failure.empty()) return Refuse(kRefused, failure);
  return kSolved;
}
