#pragma once
#include <functional>
#include <string>

#include "console/console.h"
#include "edit/edit_existing_file.h"
#include "wizard/new_file_wizard.h"

// What the choice leads to. Both find the colours 0 on 3 set.
struct StartUpActions {
  std::function<void(Console&)> newFile;
  // `fileName` is the chosen file exactly as it is named in the directory.
  std::function<void(Console&, const std::string& fileName)> editFile;
};

// NewFileWizard and EditExistingFile; each keeps in `writtenFile` the name of
// the file it wrote.
StartUpActions DefaultStartUpActions(std::string& writtenFile);

// What the run did, kept also when it is ended half-way, for the lines
// printed after it: the edit's or the wizard's record (an empty file name
// when it did not begin).
struct RunRecord {
  EditRecord edit;
  WizardRecord wizard;
};
StartUpActions DefaultStartUpActions(RunRecord& record);

// The whole top level of the program: start screen, key wait, the list of the
// input data files, the choice, the wizard or the edit, and the closing reminder.
// Returns the name of the file the wizard or the edit wrote, for the check
// that follows.
std::string StartUp(Console& console);
void StartUp(Console& console, const StartUpActions& actions);
void StartUp(Console& console, RunRecord& record);

// qdxedit FILE.QDX: straight to the edit of `fileName` (no start screen, no
// file list), then the closing reminder.
void StartUpWithFile(Console& console, const std::string& fileName, const StartUpActions& actions);
void StartUpWithFile(Console& console, const std::string& fileName, RunRecord& record);

// Asks "QUAL' E' LA SCELTA? " on row 10 until the answer is exactly 0 or rounds
// (half to even) to an entry from 1 to nextEntryNumber - 1; returns that number.
int AskChoice(Console& console, int nextEntryNumber);

// Clears the screen and leaves " CONTROLLARE CON UN EDITOR IL FILE CREATO " on row 12.
void ShowClosingReminder(Console& console);
