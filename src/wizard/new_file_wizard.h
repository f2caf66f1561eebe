#pragma once
#include <string>

#include "console/console.h"

// Which parts of the new file are written so far.
struct WizardRecord {
  std::string fileName;  // set once the name is given
  bool framePartWritten = false;
  int loadCasesWritten = 0;
};

// Leads the user through a whole new input data file in the current directory
// and writes it: the frame part in one pass, then each load case as it is typed.
// Finds the colours 0 on 3 set, and leaves them so. Returns the file's name.
std::string NewFileWizard(Console& console);
// The same, keeping in `record` what was written, also when the run is ended
// half-way.
std::string NewFileWizard(Console& console, WizardRecord& record);
