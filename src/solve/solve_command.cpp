#include "solve/solve_command.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "check/finding_report.h"
#include "check/frame_check.h"
#include "console/cp437.h"
#include "console/fatal_error.h"
#include "console/printable_text.h"
#include "model/input_data_file.h"
#include "model/safe_save.h"
#include "solve/csv_report.h"
#include "solve/linear_analysis.h"
#include "solve/reported_sections.h"
#include "solve/text_report.h"
#include "structure/numeric_frame.h"

namespace {

constexpr int kSolved = 0;
constexpr int kNotSolved = 1;
constexpr int kRefused = 2;

int Refuse(int status, const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "qdxedit: %s\n", message.c_str());
  return status;
}

bool IsTheInputFile(const std::string& output, const std::string& file) {
  std::error_code error;
  return std::filesystem::equivalent(output, file, error);
}

bool HasError(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings)
    if (finding.level == FindingLevel::error) return true;
  return false;
}

// Where the report goes: standard output piece by piece, or a file written
// safely once it is whole.
class ReportOutput : public ReportSink {
 public:
  ReportOutput(std::string path, std::FILE* stream) : path_(std::move(path)), stream_(stream) {}
  bool toStandardOutput() const { return path_ == "-"; }
  void Write(std::string_view text) override {
    if (!toStandardOutput()) {
      content_ += text;
    } else if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
      failed_ = true;
    }
  }
  // Returns an error message, empty on success.
  std::string Finish() {
    if (toStandardOutput()) {
      if (std::fflush(stream_) != 0 || failed_) return "il rapporto non è stato scritto sull'uscita standard";
      return {};
    }
    try {
      SafeSave(path_, content_);
    } catch (const FatalError& error) {
      return PrintableText(error.what());
    }
    return {};
  }

 private:
  std::string path_;
  std::FILE* stream_;
  std::string content_;
  bool failed_ = false;
};

// The findings as --check prints them, with the summary line.
std::string FindingsText(const std::string& file, const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings) text += FindingLine(file, finding);
  return text + SummaryLine(file, findings);
}

std::vector<std::string> WarningLines(const std::string& file, const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings)
    if (finding.level == FindingLevel::warning) lines.push_back(FindingLine(file, finding));
  return lines;
}

void WriteCases(const LinearAnalysis& analysis, const SolveRequest& request, ReportOutput& output) {
  const int count = analysis.frame().loadCaseCount();
  const int first = request.loadCase.value_or(1);
  const int last = request.loadCase.value_or(count);
  for (int block = first; block <= last; block += kCasesPerSolve) {
    for (const CaseResults& results : analysis.SolveCases(block, std::min(kCasesPerSolve, last - block + 1))) {
      if (!request.csv) {
        WriteTextReportCase(results, count, output);
      } else {
        WriteCsvReportCase(results, output);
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
  if (request.output != "-" && IsTheInputFile(request.output, file))
    return Refuse(kRefused, "il rapporto non va sul file del telaio " + PrintableText(file) + ": scegliere un altro -o");
  FrameModel model;
  FrameLines lines;
  try {
    model = ReadInputDataFile(file, &lines);
  } catch (const FatalError& error) {
    std::fflush(stdout);
    std::fputs(RefusalText(file, error.what(), error.context()).c_str(), stderr);
    return kRefused;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fputs(RefusalText(file, error.what(), {}).c_str(), stderr);
    return kRefused;
  }
  if (request.loadCase && (*request.loadCase < 1 || *request.loadCase > model.loadCaseCount()))
    return Refuse(kRefused, "lo schema di carico " + std::to_string(*request.loadCase) + " non c'è: il file " +
                                PrintableText(file) + " ne ha " + std::to_string(model.loadCaseCount()));
  const std::vector<Finding> findings = CheckFrame(model, lines);
  if (HasError(findings)) {
    std::fputs(FindingsText(file, findings).c_str(), request.csv ? stderr : stdout);
    std::fflush(stdout);
    return kNotSolved;
  }
  std::vector<std::string> warnings = WarningLines(file, findings);
  const NumericFrame frame = BuildNumericFrame(model);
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
