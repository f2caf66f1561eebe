#include "edit/edit_existing_file.h"

#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include "console/cp437.h"
#include "console/keyboard_input.h"
#include "console/keys.h"
#include "console/terminal_signal.h"
#include "console/toolkit.h"
#include "edit/load_case_editor.h"
#include "edit/review_list.h"
#include "field/input_field.h"
#include "model/frame_model.h"
#include "model/input_data_file.h"
#include "model/rescue_copy.h"
#include "model/safe_save.h"

namespace {

enum class Scope { everything, loadCasesOnly };

// Asked again, over itself, until the answer is T or S in either case.
Scope AskScope(Console& console) {
  for (;;) {
    console.SetCursor(12, 15);
    std::string answer;
    KeyboardInput(console, Cp437("Gestire Tutto o solo gli Schemi di carico (T/S) "), PromptForm::plain, {&answer});
    answer = Capitals(answer);
    if (answer == "T") return Scope::everything;
    if (answer == "S") return Scope::loadCasesOnly;
  }
}

// A file that ended early inside its load cases (a wizard that was stopped)
// is said so; then only its load cases are edited, so that it can be finished.
Scope ScopeOf(Console& console, LoadCaseEnd loadCaseEnd) {
  switch (loadCaseEnd) {
    case LoadCaseEnd::complete: return AskScope(console);
    case LoadCaseEnd::noLoadCase:
      ShowLoadCaseNotice(console, " IL FILE NON CONTIENE ALCUNO SCHEMA DI CARICO COMPLETO ");
      break;
    case LoadCaseEnd::lastCaseDropped:
      ShowLoadCaseNotice(console, " L'ULTIMO SCHEMA DI CARICO ERA INCOMPLETO ED E' STATO SCARTATO ");
      break;
  }
  return Scope::loadCasesOnly;
}

// The exit key of the field has no meaning here: Esc goes on like Enter.
void EditHeading(Console& console, FrameModel& model) {
  console.ClearScreen();
  console.SetCursor(12, 3);
  console.PrintLine(Cp437("INTESTAZIONE"));
  std::string exitKey;
  InputField(console, 12, 17, 60, model.heading, "a1s", "0708", exitKey, BlankRule::admitted);
  console.SetColours(0, 3);
}

void EditElasticModulus(Console& console, FrameModel& model) {
  console.ClearScreen();
  console.SetCursor(12, 18);
  console.PrintLine(Cp437("Modulo di elasticità normale (N/mm²)  "));
  std::string exitKey;
  InputField(console, 12, 56, 6, model.elasticModulus, "1", "0708", exitKey);
  console.SetColours(0, 3);
}

// The tables in the order of the file.
void ReviewFramePart(Console& console, FrameModel& model) {
  EditHeading(console, model);
  ReviewList(console, NodeList(model.nodes));
  ReviewList(console, CrossbeamList(model.crossbeams));
  EditElasticModulus(console, model);
  ReviewList(console, SectionList(model.sections));
  ReviewList(console, MemberList(model.members, model.sections));
}

void ReviewLoadCases(Console& console, FrameModel& model) {
  console.ClearScreen();
  const int caseCount = model.loadCaseCount();
  for (int loadCase = 1; loadCase <= caseCount; ++loadCase) {
    ReviewList(console, LoadList(model.loadCases[loadCase].nodalLoads, loadCase, model.maxNodalLoads));
    ReviewList(console, LoadList(model.loadCases[loadCase].memberLoads, loadCase, model.maxMemberLoads));
  }
}

void DrawLoadCaseMenu(Console& console) {
  console.ClearScreen();
  CenterText(console, Cp437("Si vuole Aggiungere,Eliminare o Modificare uno schema di carico ?"), 10);
  console.SetColours(14, 0);
  CenterText(console, Cp437(" INVIO = Lascia così     A = Aggiungere     E = Eliminare    M = Modificare "), 13);
  console.SetColours(0, 3);
}

// True when the load cases are to be reviewed again; false to write the file.
// While there is no load case only A is taken: a file holds at least one.
bool LoadCaseMenu(Console& console, FrameModel& model) {
  for (;;) {
    DrawLoadCaseMenu(console);
    std::string key;
    WaitKey(console, key);
    const std::string choice = Capitals(key);
    if (model.loadCaseCount() == 0 && choice != "A") continue;
    if (choice == "M") return true;
    if (choice == "A" || choice == "E") {
      bool changeFlag = false;
      LoadCaseEditor(console, key, model.loadCases, model.maxNodalLoads, model.maxMemberLoads, changeFlag);
      return changeFlag;
    }
    if (key == kEnterKey) return false;
  }
}

// A hang-up (the terminal or the connection went away) or SIGTERM that ends
// the edit, and an error that ends it, put the changes in a rescue copy.
// SIGINT and SIGQUIT are the user's own way out without saving.
void RunRescuingChanges(const std::string& fileName, const FrameModel& model, const WrittenForm& asRead,
                        const std::function<void()>& edit) {
  try {
    edit();
  } catch (const TerminalSignal& signal) {
    if ((signal.number() != SIGHUP && signal.number() != SIGTERM) || WrittenForm::Of(model) == asRead) throw;
    throw TerminalSignal(signal.number(), RescueEdit(fileName, model, asRead));
  } catch (const FatalError& error) {
    if (WrittenForm::Of(model) == asRead) throw;
    const std::string note = RescueEdit(fileName, model, asRead);
    throw FatalError(error.what(), error.context().empty() ? note : error.context() + "\n" + note);
  }
}

void EditModel(Console& console, FrameModel& model, LoadCaseEnd loadCaseEnd) {
  console.ClearScreen();
  if (ScopeOf(console, loadCaseEnd) == Scope::everything) ReviewFramePart(console, model);
  do {
    ReviewLoadCases(console, model);
  } while (LoadCaseMenu(console, model));
}

}  // namespace

void EditExistingFile(Console& console, const std::string& fileName) {
  // Taken before the read: a change made while it reads is found at the save.
  const std::optional<FileIdentity> identity = IdentityOf(fileName);
  // A file that a stopped wizard left without its load cases is opened too.
  LenientInputData read = ReadInputDataFileLeniently(fileName);
  FrameModel& model = read.model;
  RefuseUnwritableFile(fileName);
  // The frame as read is kept as the form it is written in, not as a second
  // frame: that would double the memory of the edit.
  const WrittenForm asRead = WrittenForm::Of(model);
  RunRescuingChanges(fileName, model, asRead, [&] { EditModel(console, model, read.loadCaseEnd); });
  SaveEditedFrame(fileName, model, asRead, identity);
}
