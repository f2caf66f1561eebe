/*
 * Caps the directory's file names at what the screen can hold and draws them as numbered entries
 * beside the choice 0. MakeFileChoiceList keeps the names whole, so that an entry can still be
 * opened, and EntryName shortens them only for display. Names and numbers are tied by position:
 * number k on the screen is element k - 1 of the list.
 */
#include "startup/file_choice_list.h"

#include <algorithm>

#include "console/cp437.h"

namespace {

constexpr std::size_t kEntryNameLength = 8;
constexpr std::size_t kExtensionLength = 4;  // ".QDX" in any letter case
constexpr int kFirstEntryRow = 5;
constexpr int kFirstColumn = 59;
constexpr int kSecondColumn = 42;

void SetListColours(Console& console) { console.SetColours(0, 3, 14); }
void SetEntryColours(Console& console) { console.SetColours(15, 4, 14); }

// A blank, the number right-aligned in two columns, a blank, "- ", the name, a blank.
void ShowEntry(Console& console, int number, const std::string& fileName) {
  // The right-hand column fills first. Number 19 has index 18 and lands on row 23, column 59;
  // number 20 has index 19 and starts again on row 5, column 42.
  const int index = number - 1;
  const int row = kFirstEntryRow + index % kEntriesPerColumn;
  const int column = index < kEntriesPerColumn ? kFirstColumn : kSecondColumn;
  console.SetCursor(row, column);
  SetEntryColours(console);
  console.PrintUsing(" ## ", number, false);
  console.PrintText("- ");
  console.PrintText(EntryName(fileName));
  console.PrintLine(" ");
}

// Row 25 stays in place whatever the prompt below the list scrolls.
void ShowFilesLeftOut(Console& console, const FileChoiceList& list) {
  console.SetCursor(25, 2);
  SetEntryColours(console);
  console.PrintText(Cp437(" Elencati solo i primi " + std::to_string(kFileChoiceRoom) + " dei " +
                          std::to_string(list.filesFound) + " files .QDX "));
}

}  // namespace

FileChoiceList MakeFileChoiceList(const std::vector<std::string>& fileNames) {
  FileChoiceList list;
  list.filesFound = fileNames.size();
  const std::size_t kept = std::min<std::size_t>(fileNames.size(), kFileChoiceRoom);
  list.fileNames.assign(fileNames.begin(), fileNames.begin() + static_cast<std::ptrdiff_t>(kept));
  return list;
}

std::string EntryName(const std::string& fileName) {
  // The sizes are unsigned, so a name of four characters or fewer gets length 0 here instead of a
  // wrapped subtraction, and shows as eight blanks.
  const std::size_t stemLength = fileName.size() > kExtensionLength ? fileName.size() - kExtensionLength : 0;
  // Converting before the cut makes 8 count screen characters: an accented letter takes two bytes
  // in UTF-8 and could be split.
  std::string name = Cp437(fileName.substr(0, stemLength)).substr(0, kEntryNameLength);
  name.resize(kEntryNameLength, ' ');
  return name;
}

void ShowFileChoiceList(Console& console, const FileChoiceList& list) {
  console.SetCursor(3, 59);
  SetEntryColours(console);
  console.PrintLine(Cp437("  0 - FILE NUOVO "));
  SetListColours(console);
  for (int number = 1; number <= list.EntryCount(); ++number) {
    ShowEntry(console, number, list.fileNames[static_cast<std::size_t>(number - 1)]);
  }
  // With 40 files found, 38 are listed and this notice appears; with exactly 38 it does not.
  if (list.filesFound > list.fileNames.size()) ShowFilesLeftOut(console, list);
  SetListColours(console);
}
