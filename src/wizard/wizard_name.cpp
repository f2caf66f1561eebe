#include "wizard/wizard_name.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

#include "console/cp437.h"
#include "console/directory_listing.h"
#include "model/file_writing.h"
#include "wizard/wizard_prompts.h"

namespace wizard {

namespace {

constexpr std::size_t kBaseNameLength = 8;
constexpr int kNameRow = 12;
constexpr int kNameColumn = 29;
constexpr int kRefusalRow = 13;
constexpr int kRefusalColumn = 18;

constexpr std::string_view kNameTaken = "IL FILE GIA' ESISTE: RIPETERE L' IMMISSIONE !";
constexpr std::string_view kNameInvalid = "NOME NON VALIDO: RIPETERE L' IMMISSIONE !";

constexpr std::string_view kExtension = ".QDX";

// Why no file can be made in the folder, in the words of row 13.
std::string CreationRefusal(int error) {
  const std::string reason = error == EACCES || error == EPERM ? "PERMESSO NEGATO"
                             : error == EROFS                  ? "DISCO DI SOLA LETTURA"
                             : error == ENOSPC                 ? "DISCO PIENO"
                             : error == EDQUOT                 ? "SPAZIO CONCESSO ESAURITO"
                                                               : "ERRORE DEL SISTEMA " + std::to_string(error);
  return "IMPOSSIBILE CREARE IL FILE: " + reason + " !";
}

// The typed text without an extension ".QDX" in any letter case (the program
// adds its own), then followed by 8 blanks, cut to its first 8 characters,
// without the trailing blanks again.
std::string BaseNameOf(std::string typed) {
  const std::size_t extensionAt = typed.size() - std::min(typed.size(), kExtension.size());
  if (Capitals(typed.substr(extensionAt)) == kExtension) typed.erase(extensionAt);
  std::string baseName = (typed + std::string(kBaseNameLength, ' ')).substr(0, kBaseNameLength);
  baseName.erase(baseName.find_last_not_of(' ') + 1);
  return baseName;
}

// Printable ASCII without the path separators: names are CP437 text padded
// with blanks, so a blank, a control character or a byte above 126 cannot
// stand in one.
bool CanStandInFileName(char character) {
  const auto byte = static_cast<unsigned char>(character);
  return byte > ' ' && byte < 127 && character != '/' && character != '\\';
}

void ShowRefusal(Console& console, const std::string& message) {
  BlankRowFrom(console, kRefusalRow, kRefusalColumn);
  PrintLineAt(console, kRefusalRow, kRefusalColumn, message);
}

}  // namespace

std::string NewFileNameRefusal(const std::string& baseName) {
  // A leading full stop would make a hidden file, or "." and ".." its parents.
  if (baseName.empty() || baseName.front() == '.' ||
      !std::all_of(baseName.begin(), baseName.end(), CanStandInFileName)) {
    return std::string(kNameInvalid);
  }
  if (NameTakenIgnoringCase(baseName + ".QDX")) return std::string(kNameTaken);
  // Found out now, before the frame is typed, rather than at its last member.
  if (const int error = NewFileRefusalIn("."); error != 0) return CreationRefusal(error);
  return {};
}

std::string AskNewFileName(Console& console) {
  console.ClearScreen();
  for (;;) {
    const std::string typed =
        AskText(console, kNameRow, kNameColumn, "Nome del nuovo file", PromptForm::questionMark);
    const std::string baseName = BaseNameOf(typed);
    const std::string refusal = NewFileNameRefusal(baseName);
    if (refusal.empty()) return baseName + std::string(kExtension);
    ShowRefusal(console, refusal);
    BlankRowFrom(console, kNameRow, kNameColumn);
  }
}

}  // namespace wizard
