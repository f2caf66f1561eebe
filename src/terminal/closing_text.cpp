/*
 * Turns the last frame into plain or coloured text for the normal screen, and words the Italian
 * lines that tell how the run ended. For the frame, each row is first measured from the right,
 * then written cell by cell up to that column, with a new colour sequence where the look changes.
 * The closing lines share one way of naming the file.
 */
#include "terminal/closing_text.h"

#include <filesystem>
#include <system_error>

#include "console/cp437.h"
#include "console/printable_text.h"
#include "terminal/colour_mapping.h"

namespace {

// Codes 0 and 255 show as empty cells in code page 437, just like the space.
bool IsBlank(unsigned char character) { return character == ' ' || character == 0 || character == 255; }

// A cell that looks like the empty normal screen.
bool ShowsNothing(const Cell& cell) { return IsBlank(cell.character) && cell.background() == 0; }

// The SGR sequence that selects the cell's look; ANSI colours are in curses order.
std::string SgrOf(const Cell& cell, Palette palette) {
  if (ShowsNothing(cell)) return "\x1b[0m";  // the terminal's own background
  const int foreground = CursesColourOf(cell.foreground() & 7);
  const bool bright = cell.foreground() >= 8;
  // Starting from 0 clears bold and blinking left by the cell before. Foreground 12 on background
  // 1 gives 0;91;44 with sixteen colours and 0;1;31;44 with eight.
  std::string sgr = "\x1b[0";
  if (palette == Palette::kSixteen && bright) {
    sgr += ';';
    sgr += std::to_string(90 + foreground);
  } else {
    if (bright) sgr += ";1";
    sgr += ';';
    sgr += std::to_string(30 + foreground);
  }
  sgr += ';';
  sgr += std::to_string(40 + CursesColourOf(cell.background()));
  if (cell.blinking()) sgr += ";5";
  return sgr + "m";
}

std::string ShownName(const std::string& fileName) {
  const std::filesystem::path path(fileName);
  std::error_code error;
  // A bare name has no folder to compare. If the comparison fails, the error code keeps it from
  // throwing, the result is false and the full name is shown.
  const bool inCurrentFolder =
      !path.has_parent_path() || std::filesystem::equivalent(path.parent_path(), ".", error);
  return PrintableText(inCurrentFolder ? path.filename().string() : fileName);
}

std::string LoadCasesPhrase(int count) {
  if (count == 0) return "nessuno schema di carico";
  if (count == 1) return "1 schema di carico";
  return std::to_string(count) + " schemi di carico";
}

// Columns count from 1, which leaves 0 free to mean a row with nothing to show.
int LastShownColumn(const Frame& frame, int row) {
  for (int column = kScreenColumns; column >= 1; --column) {
    if (!ShowsNothing(frame.at(row, column))) return column;
  }
  return 0;
}

}  // namespace

std::string ClosingText(const Frame& frame, Palette palette) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    const int last = LastShownColumn(frame, row);
    if (last == 0) continue;
    // Starts empty on each row, since the reset at the end of the row before cancelled the
    // colours: the first cell has to state its look again.
    std::string previousSgr;
    for (int column = 1; column <= last; ++column) {
      const Cell& cell = frame.at(row, column);
      if (palette != Palette::kNone) {
        const std::string sgr = SgrOf(cell, palette);
        if (sgr != previousSgr) text += sgr;
        previousSgr = sgr;
      }
      text += Utf8OfUnicode(UnicodeOfCp437(cell.character));
    }
    // Without this reset the last background could spill into the following line.
    if (palette != Palette::kNone) text += "\x1b[0m";
    text += "\n";
  }
  return text;
}

std::string SavedLine(const std::string& fileName) { return "salvato " + ShownName(fileName) + "\n"; }

std::string UnsavedLine(const std::string& fileName) {
  return "uscita senza salvare: " + ShownName(fileName) + " non è stato modificato\n";
}

std::string WizardLine(const std::string& fileName, bool framePartWritten, int loadCasesWritten) {
  // The missing name is tested first, as the other two lines need one; the load case count matters
  // only once the frame part is written.
  if (fileName.empty()) return {};
  if (!framePartWritten) return "uscita senza salvare: " + ShownName(fileName) + " non è stato creato\n";
  return "creato " + ShownName(fileName) + ": la parte del telaio e " + LoadCasesPhrase(loadCasesWritten) + "\n";
}
