/*
 * Runs one drawing from input file to SVG as a chain of gates, each ending the run with its own
 * exit status. The model is read, turned into a numeric frame, checked, analysed and solved for
 * one load case, and the finished document is held in memory before any of it is written. Each
 * step relies on the ones before it having passed.
 */
#include "draw/results_command.h"

#include <cstdio>
#include <vector>

#include "check/check_command.h"
#include "check/command_support.h"
#include "check/finding_report.h"
#include "check/frame_check.h"
#include "console/printable_text.h"
#include "draw/check_notes.h"
#include "draw/picture_output.h"
#include "draw/results_picture.h"
#include "solve/linear_analysis.h"
#include "structure/numeric_frame.h"

namespace {

constexpr int kDrawn = 0;
constexpr int kNotSolved = 1;
constexpr int kRefused = 2;

// Writes the picture; an error message, empty on success.
std::string WritePicture(const std::string& output, const std::string& document) {
  if (output == kStandardOutput) {
    const bool written = std::fwrite(document.data(), 1, document.size(), stdout) == document.size();
    // The flush comes before the verdict because fwrite may only have filled the buffer; a full
    // disk can first show here.
    if (std::fflush(stdout) != 0 || !written) return "l'immagine non è stata scritta sull'uscita standard";
    return {};
  }
  return SaveFailure(output, document);
}

}  // namespace

int RunResultsDrawing(const std::string& file, int loadCase, const std::string& output) {
  if (const std::string fault = PictureOutputFault(file, output); !fault.empty()) return Refuse(kRefused, fault);
  FrameModel model;
  FrameLines lines;
  if (!ReadFrameFile(file, model, lines)) return kRefused;
  // Cases count from 1, so a model without load cases refuses every number.
  if (loadCase < 1 || loadCase > model.loadCaseCount())
    return Refuse(kRefused, NoSuchLoadCaseWords(file, loadCase, model.loadCaseCount()));
  const NumericFrame frame = BuildNumericFrame(model);
  const std::vector<Finding> findings = CheckFrameAsRead(model, lines, frame);
  // Findings below an error do not stop the drawing.
  if (HasError(findings)) {
    std::fputs(FindingsText(file, findings).c_str(), stdout);
    std::fflush(stdout);
    return kNotSolved;
  }
  const LinearAnalysis analysis(frame);
  // Tested before SolveCases, so a frame that failed analysis is never solved.
  if (analysis.failure()) return Refuse(kNotSolved, PrintableText(file) + ": " + *analysis.failure());
  const std::vector<CaseResults> results = analysis.SolveCases(loadCase, 1);
  const std::string document = ResultsPictureSvg(DrawResults(analysis.members(), results.front(), model.heading, file, CheckNotes(model, lines, frame, loadCase)));
  if (const std::string failure = WritePicture(output, document); !failure.empty()) return Refuse(kRefused, failure);
  return kDrawn;
}
