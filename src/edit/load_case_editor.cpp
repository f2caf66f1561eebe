/*
 * Adds a load case at the end of the table or deletes one, by screens that ask one question at a
 * time. An addition settles the nodal loads first and then the member loads by the same code, with
 * a table of texts and positions for each kind; each is copied from an existing case or typed in.
 * The new case is built apart and joins the table when both kinds are settled. The caller hears
 * through a callback what was done, and can keep its history in step.
 */
#include "edit/load_case_editor.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/keyboard_input.h"
#include "console/toolkit.h"
#include "model/record_table.h"

namespace {

// The screens of one kind of load: where their texts stand.
struct KindScreens {
  std::string_view copyQuestion;  // centred on row 12
  // Concerns the header of the copy question only: the count screen prints the trailing blank for
  // both kinds, the load screens for neither.
  bool questionHeaderTrailingBlank;
  std::string_view countPrompt;
  int countRow;
  std::string_view numberLabel;  // row 12, column 9
  std::string_view loadLabel;    // row 12, red, followed by the load number
  int loadLabelColumn;
  int loadHeaderColumn;  // every other header stands at column 30
  // Value labels of the loads after the first, at column 9 of rows 14, 16, 18.
  std::vector<std::string_view> valueLabels;
};

// Three value labels fill rows 14, 16 and 18, so a nodal load is four numbers: the node and its
// three components.
const KindScreens kNodalScreens{
    .copyQuestion = "Copiare uno schema di carichi concentrati già esistente (S/N) ?",
    .questionHeaderTrailingBlank = true,
    .countPrompt = "Numero di nodi in cui sono applicati carichi concentrati ",
    .countRow = 9,
    .numberLabel = "Numero d'ordine del nodo col",
    .loadLabel = "carico concentrato",
    .loadLabelColumn = 38,
    .loadHeaderColumn = 28,
    .valueLabels = {"Componente in direzione X della forza concentrata (kN) ",
                    "Componente in direzione Y della forza concentrata (kN) ",
                    "Coppia concentrata (kN∙m)............................. "},
};

// Two value labels fill rows 14 and 16, so a member load is three numbers: the member and its two
// components.
const KindScreens kMemberScreens{
    .copyQuestion = "Copiare uno schema di carichi distribuiti già esistente (S/N) ?",
    .questionHeaderTrailingBlank = false,
    .countPrompt = "Numero di aste soggette a carico uniformemente distribuito ",
    .countRow = 11,
    .numberLabel = "Numero d'ordine dell'asta col",
    .loadLabel = "carico distribuito",
    .loadLabelColumn = 39,
    .loadHeaderColumn = 30,
    .valueLabels = {"Componente in direzione X del carico distribuito (kN/m) ",
                    "Componente in direzione Y del carico distribuito (kN/m) "},
};

// " SCHEMA DI CARICO " and the case number, in 14 on 0; the screens with a
// trailing blank print one more blank behind the number.
void DrawCaseHeader(Console& console, int column, int loadCase, bool trailingBlank) {
  console.SetCursor(3, column);
  console.SetColours(14, 0);
  console.PrintText(Cp437(trailingBlank ? " SCHEMA DI CARICO " : " SCHEMA DI CARICO"));
  if (trailingBlank) {
    console.PrintNumber(static_cast<float>(loadCase), false);
    console.PrintLine(" ");
  } else {
    console.PrintNumber(static_cast<float>(loadCase), true);
  }
  // Back to the normal colours, since the callers print their questions right after the header.
  console.SetColours(0, 3);
}

// One number typed at `row`, `column`; asked again there until `accepted`
// takes it. The echo of a refused answer is blanked first.
int AskWholeNumber(Console& console, int row, int column, std::string_view prompt, PromptForm form,
                   int lowest, int highest) {
  for (;;) {
    console.SetCursor(row, column);
    float typed = 0;
    KeyboardInput(console, prompt, form, {&typed});
    if (const std::optional<int> number = RecordNumber(typed, lowest, highest)) return *number;
    console.SetCursor(row, column);
    // Blanks up to column 80 whatever the start: 64 of them from column 17, 72 from column 9. The
    // next turn puts the cursor back, so the prompt is printed again over the blanks.
    console.PrintText(std::string(static_cast<std::size_t>(81 - column), ' '));
  }
}

// Takes the number as typed, with no range check; the prompt is empty because the label already
// stands to the left on the same row.
float AskValue(Console& console, int row) {
  console.SetCursor(row, 64);
  float value = 0;
  KeyboardInput(console, "", PromptForm::questionMark, {&value});
  return value;
}

// Deletion.

void RefuseLastCaseDeletion(Console& console) {
  ShowLoadCaseNotice(console, " L'UNICO SCHEMA DI CARICO NON PUO' ESSERE CANCELLATO ");
}

// A number that names no case changes nothing: the review shows the cases
// again. Gives the number of the case deleted, 0 for none.
int DeleteLoadCase(Console& console, RecordTable<LoadCase>& loadCases) {
  // Checked before a number is asked, so that a deletion can never leave the table without a load
  // case.
  if (loadCases.count() <= 1) {
    RefuseLastCaseDeletion(console);
    return 0;
  }
  console.SetCursor(16, 16);
  float typed = 0;
  KeyboardInput(console, Cp437("NUMERO DELLO SCHEMA DI CARICO DA CANCELLARE"), PromptForm::questionMark, {&typed});
  console.ClearScreen();
  const std::optional<int> loadCase = RecordNumber(typed, 1, loadCases.count());
  if (!loadCase) return 0;
  loadCases.Delete(*loadCase);
  return *loadCase;
}

// Addition.

bool WantsCopy(Console& console, bool copyPossible) {
  for (;;) {
    std::string key;
    WaitKey(console, key);
    if (key == "N" || key == "n") return false;
    // While no case exists S is ignored like any other key and only N leads on, so the caller
    // never asks for a source in the empty range 1 to 0.
    if (copyPossible && (key == "S" || key == "s")) return true;
  }
}

void TypeLoads(Console& console, const KindScreens& screens, int loadCase, int loadCount, LoadTable& loads) {
  // A count of 0 is admitted: the loop is skipped, no screen is drawn and the kind stays without
  // loads.
  for (int load = 1; load <= loadCount; ++load) {
    console.ClearScreen();
    DrawCaseHeader(console, screens.loadHeaderColumn, loadCase, false);
    console.SetCursor(12, 9);
    console.PrintLine(Cp437(screens.numberLabel));
    console.SetColours(4);
    console.SetCursor(12, screens.loadLabelColumn);
    console.PrintText(Cp437(screens.loadLabel));
    console.PrintNumber(static_cast<float>(load), true);
    console.SetColours(0);

    // The node or member number is asked before the value labels are drawn, and it must come first
    // in the list: the load form in load_editor.cpp reads it as value 1 and the components from
    // value 2 on.
    std::vector<float> values{AskValue(console, 12)};
    for (std::size_t label = 0; label < screens.valueLabels.size(); ++label) {
      console.SetCursor(14 + 2 * static_cast<int>(label), 9);
      console.PrintLine(Cp437(screens.valueLabels[label]));
    }
    for (std::size_t label = 0; label < screens.valueLabels.size(); ++label) {
      values.push_back(AskValue(console, 14 + 2 * static_cast<int>(label)));
    }
    // Appended once all its values are typed, so the table gets whole loads only.
    loads.Append(values);
  }
}

// The loads of one kind of the new case `newCase`: copied whole from an
// existing case or typed in load by load. The capacity only grows. Gives the
// case copied, 0 when the loads were typed.
int SettleLoads(Console& console, const KindScreens& screens, const RecordTable<LoadCase>& loadCases,
                 int newCase, LoadTable LoadCase::*kind, LoadTable& loads, int& capacity) {
  console.ClearScreen();
  DrawCaseHeader(console, 30, newCase, screens.questionHeaderTrailingBlank);
  CenterText(console, Cp437(screens.copyQuestion), 12);
  // The new case is not in the table yet, so it cannot be named as its own source.
  const int existingCases = loadCases.count();
  if (WantsCopy(console, existingCases > 0)) {
    const int source = AskWholeNumber(console, 14, 17, Cp437("Numero dello schema di carico da copiare: "),
                                      PromptForm::plain, 1, existingCases);
    // The member pointer picks the same kind in the source case as the one being filled. The
    // capacity needs no change here, since no new count is typed.
    loads = loadCases[source].*kind;
    console.ClearScreen();
    return source;
  }
  console.ClearScreen();
  DrawCaseHeader(console, 30, newCase, true);
  const int loadCount = AskWholeNumber(console, screens.countRow, 9, Cp437(screens.countPrompt), PromptForm::plain, 0,
                                       std::numeric_limits<int>::max());
  // With room for 5 loads, a count of 8 raises the capacity to 8, while a count of 3 leaves it at
  // 5.
  if (loadCount > capacity) capacity = loadCount;
  TypeLoads(console, screens, newCase, loadCount, loads);
  return 0;
}

LoadCaseAction AddLoadCase(Console& console, RecordTable<LoadCase>& loadCases, int& maxNodalLoads,
                           int& maxMemberLoads) {
  // The number the case will have once appended: with two cases present the headers say 3.
  const int newCase = loadCases.count() + 1;
  LoadCase loadCase;
  LoadCaseAction added;
  added.nodalSource = SettleLoads(console, kNodalScreens, loadCases, newCase, &LoadCase::nodalLoads,
                                  loadCase.nodalLoads, maxNodalLoads);
  added.memberSource = SettleLoads(console, kMemberScreens, loadCases, newCase, &LoadCase::memberLoads,
                                   loadCase.memberLoads, maxMemberLoads);
  // Comes last: if either dialogue is left by an exception, no half-filled case stays in the
  // table. The capacities are passed by reference, however, and may already have grown by then.
  loadCases.Append(std::move(loadCase));
  return added;
}

}  // namespace

void ShowLoadCaseNotice(Console& console, std::string_view notice) {
  console.ClearScreen();
  console.SetColours(15, 4);
  CenterText(console, Cp437(notice), 12);
  console.SetColours(0, 3);
  CenterText(console, Cp437("Premere un tasto per continuare"), 14);
  std::string key;
  WaitKey(console, key);
  console.ClearScreen();
}

void LoadCaseEditor(Console& console, const std::string& choiceKey, RecordTable<LoadCase>& loadCases,
                    int& maxNodalLoads, int& maxMemberLoads, bool& changeFlag, const LoadCaseActionSink& told) {
  if (choiceKey == "E" || choiceKey == "e") {
    const int deleted = DeleteLoadCase(console, loadCases);
    // A 0 stands for a refused deletion or a number that names no case; nothing is reported then,
    // because the history must not record a deletion that did not happen.
    if (deleted != 0 && told) told(LoadCaseAction{.deleted = deleted});
  } else if (choiceKey == "A" || choiceKey == "a") {
    const LoadCaseAction added = AddLoadCase(console, loadCases, maxNodalLoads, maxMemberLoads);
    // Here `deleted` is still 0, which is how the receiver tells an addition from a deletion.
    if (told) told(added);
  }
  // Set after a refused deletion too: the menu in edit_existing_file.cpp returns this flag, and
  // true sends the user back to the review instead of on to writing the file.
  changeFlag = true;
}
