#include "wizard/new_file_wizard.h"

#include <string>

#include "wizard/new_frame.h"
#include "wizard/new_frame_file.h"
#include "wizard/wizard_frame.h"
#include "wizard/wizard_load_cases.h"
#include "wizard/wizard_name.h"

// Each value is asked once, in file order; nothing reaches the directory until
// the last member has been typed, and from then on the file holds the frame
// part followed by the load cases completed so far.
std::string NewFileWizard(Console& console) {
  WizardRecord record;
  return NewFileWizard(console, record);
}

std::string NewFileWizard(Console& console, WizardRecord& record) {
  using namespace wizard;
  const std::string fileName = AskNewFileName(console);
  record.fileName = fileName;
  NewFrame frame;
  AskHeadingAndCounts(console, frame);
  AskNodes(console, frame);
  AskCrossbeams(console, frame);
  AskElasticModulus(console, frame);
  AskSections(console, frame);
  AskMembers(console, frame);
  WriteFramePart(fileName, frame);
  record.framePartWritten = true;
  AskNewLoadCases(console, fileName, record.loadCasesWritten);
  return fileName;
}
