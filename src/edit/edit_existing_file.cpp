#include "edit/edit_existing_file.h"

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "console/keyboard_input.h"
#include "console/keys.h"
#include "console/terminal_signal.h"
#include "console/toolkit.h"
#include "edit/interrupted_save_notice.h"
#include "edit/load_case_editor.h"
#include "edit/review_list.h"
#include "field/input_field.h"
#include "model/frame_model.h"
#include "model/input_data_file.h"
#include "model/out_of_memory.h"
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

// The tables in the order of the file. Every editor's action is noted in
// the history, so that the references it left naming other records can be told.
void ReviewFramePart(Console& console, FrameModel& model, EditHistory& history) {
  EditHeading(console, model);
  ReviewList(console, NodeList(model.nodes, [&](RecordAction action, int number) {
               NoteNodeAction(history, action, number, model);
             }));
  ReviewList(console, CrossbeamList(model.crossbeams, [&](RecordAction action, int number) {
               NoteCrossbeamAction(history, action, number, model);
             }));
  EditElasticModulus(console, model);
  ReviewList(console, SectionList(model.sections, [&](RecordAction action, int number) {
               NoteSectionAction(history, action, number, model);
             }));
  ReviewList(console, MemberList(model.members, model.sections, [&](RecordAction action, int number) {
               NoteMemberAction(history, action, number, model);
             }));
}

ReviewListDescription LoadListOf(FrameModel& model, EditHistory& history, int loadCase, LoadKind kind) {
  LoadCase& present = model.loadCases[loadCase];
  LoadTable& loads = kind == LoadKind::nodal ? present.nodalLoads : present.memberLoads;
  int& capacity = kind == LoadKind::nodal ? model.maxNodalLoads : model.maxMemberLoads;
  return LoadList(loads, loadCase, capacity, [&model, &history, loadCase, kind](RecordAction action, int number) {
    NoteLoadAction(history, loadCase, kind, action, number, model);
  });
}

void ReviewLoadCases(Console& console, FrameModel& model, EditHistory& history) {
  console.ClearScreen();
  const int caseCount = model.loadCaseCount();
  for (int loadCase = 1; loadCase <= caseCount; ++loadCase) {
    ReviewList(console, LoadListOf(model, history, loadCase, LoadKind::nodal));
    ReviewList(console, LoadListOf(model, history, loadCase, LoadKind::member));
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
bool LoadCaseMenu(Console& console, FrameModel& model, EditHistory& history) {
  for (;;) {
    DrawLoadCaseMenu(console);
    std::string key;
    WaitKey(console, key);
    const std::string choice = Capitals(key);
    if (model.loadCaseCount() == 0 && choice != "A") continue;
    if (choice == "M") return true;
    if (choice == "A" || choice == "E") {
      bool changeFlag = false;
      LoadCaseEditor(console, key, model.loadCases, model.maxNodalLoads, model.maxMemberLoads, changeFlag,
                     [&](const LoadCaseAction& done) {
                       if (done.deleted != 0) {
                         NoteLoadCaseDeleted(history, done.deleted);
                       } else {
                         NoteLoadCaseAdded(history, done.nodalSource, done.memberSource, model);
                       }
                     });
      return changeFlag;
    }
    if (key == kEnterKey) return false;
  }
}

// A hang-up (the terminal or the connection went away), SIGTERM or any other
// signal that ends the edit, and an error that ends it (memory that ran out
// too), put the changes in a rescue copy.
// SIGINT and SIGQUIT are the user's own way out without saving.
void RunRescuingChanges(const std::string& fileName, const FrameModel& model, const WrittenForm& asRead,
                        const std::function<void()>& edit) {
  try {
    RunReportingMemoryShortage(edit);
  } catch (const TerminalSignal& signal) {
    if (signal.number() == SIGINT || signal.number() == SIGQUIT || WrittenForm::Of(model) == asRead) throw;
    throw TerminalSignal(signal.number(), RescueEdit(fileName, model, asRead));
  } catch (const FatalError& error) {
    if (WrittenForm::Of(model) == asRead) throw;
    const std::string note = RescueEdit(fileName, model, asRead);
    throw FatalError(error.what(), error.context().empty() ? note : error.context() + "\n" + note);
  }
}

void EditModel(Console& console, FrameModel& model, LoadCaseEnd loadCaseEnd, EditHistory& history) {
  console.ClearScreen();
  if (ScopeOf(console, loadCaseEnd) == Scope::everything) ReviewFramePart(console, model, history);
  do {
    ReviewLoadCases(console, model, history);
  } while (LoadCaseMenu(console, model, history));
}

}  // namespace

void EditExistingFile(Console& console, const std::string& fileName) {
  EditRecord record;
  EditExistingFile(console, fileName, record);
}

void EditExistingFile(Console& console, const std::string& fileName, EditRecord& record) {
  record.fileName = fileName;
  // Taken before the read: a change made while it reads is found at the save.
  const std::optional<FileIdentity> identity = IdentityOf(fileName);
  // A file that a stopped wizard left without its load cases is opened too.
  LenientInputData read = ReadNamingInterruptedSave(console, fileName, record.fileAsRead);
  FrameModel& model = read.model;
  RefuseUnwritableFile(fileName);
  record.history = HistoryOf(model);
  // The frame as read is kept as the form it is written in, not as a second
  // frame: that would double the memory of the edit.
  const WrittenForm asRead = WrittenForm::Of(model);
  RunRescuingChanges(fileName, model, asRead,
                     [&] { EditModel(console, model, read.loadCaseEnd, record.history); });
  // A save in place writes over the very file held as read: its bytes are
  // taken into memory first.
  SaveEditedFrame(fileName, model, asRead, identity, [&] { record.fileAsRead.TakeIntoMemory(); });
  record.edited = std::move(model);
  record.saved = true;
}
