/*
 * Takes the user from the start screen, or straight from a given file name, to the wizard or the
 * edit, and ends with the closing reminder. The work is passed in as a pair of actions, so the
 * same path serves callers that want just the written file's name and callers that want a full
 * record. A choice is checked against the list on the screen before it is used as an index into
 * it. An exception from an action passes through, and the reminder is then not shown.
 */
#include "startup/start_up.h"

#include <cstddef>
#include <optional>

#include "console/cp437.h"
#include "console/directory_listing.h"
#include "console/keyboard_input.h"
#include "console/toolkit.h"
#include "console/whole_number.h"
#include "edit/edit_existing_file.h"
#include "startup/file_choice_list.h"
#include "startup/start_screen.h"
#include "wizard/new_file_wizard.h"

namespace {

// The entry that `choice` selects: 0 for exactly 0 (a new file), the rounded
// entry number for a listed entry, nothing for anything else (a negative
// number, one that rounds to 0 or past the last entry).
std::optional<int> SelectedEntry(float choice, int nextEntryNumber) {
  // Tested before rounding, so that 0.4, which rounds to 0, is asked again instead of starting a
  // new file. With five entries the limit is 6: 5.4 selects entry 5, while 5.6 rounds to 6 and is
  // refused. With an empty list the limit is 1 and 0 is the one answer accepted.
  if (choice == 0) return 0;
  const std::optional<int> entry = WholeNumber(choice);
  if (!entry || *entry < 1 || *entry >= nextEntryNumber) return std::nullopt;
  return entry;
}

void Dispatch(Console& console, const StartUpActions& actions, const FileChoiceList& list, int entry) {
  console.SetColours(0, 3, 14);
  if (entry == 0) {
    actions.newFile(console);
  } else {
    // SelectedEntry has let through no number past the last entry, so entry - 1 is a valid index.
    actions.editFile(console, list.fileNames[static_cast<std::size_t>(entry - 1)]);
  }
}

}  // namespace

// The actions hold a reference to the string, which must outlive them. After an edit the name is
// stored once EditExistingFile has returned, so an edit ended by an exception leaves the string as
// it was.
StartUpActions DefaultStartUpActions(std::string& writtenFile) {
  return StartUpActions{
      [&writtenFile](Console& console) { writtenFile = NewFileWizard(console); },
      [&writtenFile](Console& console, const std::string& fileName) {
        EditExistingFile(console, fileName);
        writtenFile = fileName;
      },
  };
}

// The record itself is handed to the wizard or the edit, so whatever they put in it before an
// exception is still there for the caller. It must outlive the actions.
StartUpActions DefaultStartUpActions(RunRecord& record) {
  return StartUpActions{
      [&record](Console& console) { NewFileWizard(console, record.wizard); },
      [&record](Console& console, const std::string& fileName) { EditExistingFile(console, fileName, record.edit); },
  };
}

int AskChoice(Console& console, int nextEntryNumber) {
  for (;;) {
    console.SetCursor(10, 20);
    // Wipes columns 20 to 34, where a refused answer may still stand; the prompt is then written
    // again from column 10.
    console.PrintLine(std::string(15, ' '));
    console.SetCursor(10, 10);
    float choice = 0;
    KeyboardInput(console, Cp437("QUAL' E' LA SCELTA"), PromptForm::questionMark, {&choice});
    if (const std::optional<int> entry = SelectedEntry(choice, nextEntryNumber)) return *entry;
  }
}

void ShowClosingReminder(Console& console) {
  console.SetColours(7, 0);
  console.ClearScreen();
  console.SetColours(20, 10);
  CenterText(console, Cp437(" CONTROLLARE CON UN EDITOR IL FILE CREATO "), 12);
  console.SetColours(7, 0);
  console.Present();
}

std::string StartUp(Console& console) {
  std::string writtenFile;
  StartUp(console, DefaultStartUpActions(writtenFile));
  return writtenFile;
}

void StartUp(Console& console, const StartUpActions& actions) {
  ShowStartScreen(console);
  console.SelectTextMode();
  console.SetColours(0, 3, 14);
  console.ClearScreen();

  // The program lists the directory itself: nothing is written in it.
  const FileChoiceList list = MakeFileChoiceList(ListInputDataFiles());
  ShowFileChoiceList(console, list);

  // The limit comes from the same list that Dispatch indexes, so the list must not be read again
  // between the two calls.
  const int entry = AskChoice(console, list.NextEntryNumber());
  Dispatch(console, actions, list, entry);
  ShowClosingReminder(console);
}

void StartUp(Console& console, RunRecord& record) { StartUp(console, DefaultStartUpActions(record)); }

void StartUpWithFile(Console& console, const std::string& fileName, const StartUpActions& actions) {
  console.SelectTextMode();
  console.SetColours(0, 3, 14);
  console.ClearScreen();
  actions.editFile(console, fileName);
  ShowClosingReminder(console);
}

// The actions built here last until the call ends, within the lifetime of the record they refer
// to.
void StartUpWithFile(Console& console, const std::string& fileName, RunRecord& record) {
  StartUpWithFile(console, fileName, DefaultStartUpActions(record));
}
