#include "draw/draw_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "check/command_support.h"
#include "console/cp437.h"
#include "console/fatal_error.h"
#include "console/printable_text.h"
#include "draw/check_notes.h"
#include "draw/frame_picture.h"
#include "draw/picture_output.h"
#include "model/safe_save.h"
#include "structure/numeric_frame.h"

namespace {

constexpr int kDrawn = 0;
constexpr int kNotDrawn = 2;

int Refuse(const std::string& message) { return ::Refuse(kNotDrawn, message); }

int RefuseFatal(const FatalError& error) {
  std::string message = PrintableText(error.what());
  if (!error.context().empty()) {
    message += '\n';
    message += PrintableText(error.context());
  }
  return Refuse(message);
}

// The line under the title: which file, which loads.
std::string Subtitle(const std::string& file, int loadCase, int loadCaseCount) {
  std::string loads = loadCase == 0 ? "senza carichi"
                                    : "schema di carico " + std::to_string(loadCase) + " di " + std::to_string(loadCaseCount);
  return Cp437(PrintableText(file) + " · " + loads);
}

// The picture written to standard output piece by piece, as the writer makes it.
bool WriteToStandardOutput(const FramePicture& picture) {
  bool written = true;
  WriteFramePicture(picture, [&written](std::string_view piece) {
    written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
  });
  return std::fflush(stdout) == 0 && written;
}

}  // namespace

int RunFrameDrawing(const std::string& file, int loadCase, const std::string& output) {
  const bool toStandardOutput = output == kStandardOutput;
  if (const std::string fault = PictureOutputFault(file, output); !fault.empty()) return Refuse(fault);
  FrameModel model;
  FrameLines lines;
  if (!ReadFrameFile(file, model, lines)) return kNotDrawn;
  if (loadCase > model.loadCaseCount()) {
    return Refuse(NoSuchLoadCaseWords(file, loadCase, model.loadCaseCount()));
  }
  // The model's texts go as soon as they are numbers and checked, and the
  // numbers as soon as they are the frame to draw: the picture is what is
  // held while it is written.
  const FramePicture picture = [&] {
    const std::string heading = model.heading;
    const std::string subtitle = Subtitle(file, loadCase, model.loadCaseCount());
    std::vector<PictureNote> findings;
    DrawableFrame frame;
    {
      const NumericFrame numeric = BuildNumericFrame(model);
      findings = CheckNotes(model, lines, numeric, loadCase);
      lines = {};
      model = {};
      frame = ResolveFrame(numeric, loadCase);
    }
    return DrawFrame(std::move(frame), heading, subtitle, findings);
  }();
  if (toStandardOutput) {
    if (!WriteToStandardOutput(picture)) return Refuse("l'immagine non è stata scritta sull'uscita standard");
    return kDrawn;
  }
  try {
    // Handed to the file piece by piece as it is made: the whole document is
    // never held (a save that must start again makes it again).
    SafeSave(output, [&picture](const ByteSink& sink) { WriteFramePicture(picture, sink); });
  } catch (const FatalError& error) {
    return RefuseFatal(error);
  }
  return kDrawn;
}
