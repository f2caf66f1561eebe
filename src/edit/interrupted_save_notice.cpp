/*
 * Opens a file for editing and tells the user when an earlier save left a copy of the old content.
 * With no such copy it is a plain read; otherwise the copy is named either in the error or on a
 * screen.
 */
#include "edit/interrupted_save_notice.h"

#include <optional>

#include "console/cp437.h"
#include "console/fatal_error.h"
#include "console/printable_text.h"
#include "console/toolkit.h"
#include "model/interrupted_save.h"

namespace {

constexpr std::size_t kWidestPath = 76;

// A path as it fits a row: its end, where the names are, when it is too long.
std::string PathOnARow(const std::string& path) {
  const std::string shown = PrintableText(path);
  if (shown.size() <= kWidestPath) return shown;
  // The dots count towards the width: a path of 80 characters shows as "..." and its last 73, 76
  // in all.
  return "..." + shown.substr(shown.size() - (kWidestPath - 3));
}

void ShowInterruptedSave(Console& console, const std::string& copy) {
  console.ClearScreen();
  console.SetColours(15, 4);
  CenterText(console, Cp437(" UN SALVATAGGIO PRECEDENTE DI QUESTO FILE E' STATO INTERROTTO "), 9);
  console.SetColours(0, 3);
  CenterText(console, Cp437("IL CONTENUTO DEL FILE DI PRIMA DEL SALVATAGGIO E' NEL FILE"), 11);
  CenterText(console, Cp437(PathOnARow(copy)), 12);
  CenterText(console, Cp437("Premere un tasto per continuare"), 15);
  std::string key;
  WaitKey(console, key);
  console.ClearScreen();
}

}  // namespace

LenientInputData ReadNamingInterruptedSave(Console& console, const std::string& fileName, FileAsRead& asRead) {
  const std::optional<std::string> copy = CopyLeftByInterruptedSave(fileName);
  if (!copy) return ReadInputDataFileLeniently(fileName, asRead);
  LenientInputData read;
  try {
    read = ReadInputDataFileLeniently(fileName, asRead);
  } catch (const FatalError& error) {
    const std::string note = InterruptedSaveNote(fileName, *copy);
    // The reader's own context is kept and the note goes on a line below it.
    throw FatalError(error.what(), error.context().empty() ? note : error.context() + "\n" + note);
  }
  // Reached only when the read succeeded, so nobody has to press a key before learning that the
  // file is refused.
  ShowInterruptedSave(console, *copy);
  return read;
}
