/*
 * Puts together message lines of the form "name:line: level: message" and the Italian sentences
 * that go into them. A refusal is one such line for its cause, and a second where reading stopped
 * elsewhere.
 */
#include "model/message_text.h"

#include "console/cp437.h"
#include "console/printable_text.h"

std::string FileMessageLine(std::string_view fileName, int line, std::string_view level, std::string_view message) {
  std::string text;
  AppendFileMessageLine(text, PrintableText(fileName), line, level, message);
  return text;
}

// Appends to what `text` already holds. The file name goes in as given, so the caller passes it
// through PrintableText first; the message is converted here.
void AppendFileMessageLine(std::string& text, std::string_view printableFileName, int line, std::string_view level,
                           std::string_view message) {
  text += printableFileName;
  // A line of 0 or less stands for the whole file and leaves out the number: "name: level:
  // message".
  if (line > 0) {
    text += ':';
    text += std::to_string(line);
  }
  text += ": ";
  text += level;
  text += ": ";
  text += PrintableText(message);
  text += '\n';
}

std::string QuotedValue(std::string_view cp437) {
  std::string quoted = "\"";
  quoted += Utf8FromCp437(cp437);
  quoted += '"';
  return quoted;
}

std::string CommaLineWords(int line) {
  return "la riga " + std::to_string(line) + " contiene una virgola: il valore è letto come due";
}

std::string ShiftedFindingsWords(std::size_t count, int commaLine) {
  // Only a count of 1 takes the singular, here and in the verb below.
  const std::string findings = count == 1 ? "una segnalazione" : std::to_string(count) + " segnalazioni";
  return findings + " sui valori che la virgola della riga " + std::to_string(commaLine) + " sposta non " +
         (count == 1 ? "è mostrata" : "sono mostrate") + ": sono letti fuori posto";
}

std::string RefusalText(std::string_view fileName, const RefusalPlace& cause, const std::optional<RefusalPlace>& stop) {
  std::string text = FileMessageLine(fileName, cause.line, kErrorWord, cause.words);
  // The note is left out when it would repeat the cause.
  if (stop && !(*stop == cause)) text += FileMessageLine(fileName, stop->line, kNoteWord, stop->words);
  return text;
}
