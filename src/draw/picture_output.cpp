/*
 * Turns away an SVG bound for a terminal or for the frame's own input file, answering with a
 * message, or with an empty string when the output is acceptable.
 */
#include "draw/picture_output.h"

#include <unistd.h>

#include "check/command_support.h"
#include "console/printable_text.h"

std::string PictureOutputFault(const std::string& file, const std::string& output) {
  if (output == kStandardOutput) {
    if (isatty(STDOUT_FILENO)) return "l'immagine SVG non va sul terminale: usare -o FILE.svg o una pipe";
    return {};
  }
  if (IsTheInputFile(output, file))
    return "il disegno non va sul file del telaio " + PrintableText(file) + ": scegliere un altro -o";
  return {};
}
