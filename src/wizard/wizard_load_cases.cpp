/*
 * Asks for the load cases of a new file on the console and appends them to that file one at a
 * time. Each round gathers one case in memory, its two counts first and then the values of its
 * loads, opens the file only once the last value is in, and closes it again before asking whether
 * another case follows. The value lists are flat, so the order in which the questions are asked is
 * also the order of the numbers in the file. The file must already hold the frame part when the
 * first case is appended.
 */
#include "wizard/wizard_load_cases.h"

#include <string>
#include <vector>

#include "console/channel.h"
#include "console/cp437.h"
#include "console/toolkit.h"
#include "wizard/wizard_prompts.h"

namespace wizard {

namespace {

// Its counts, then node, Fx, Fy, Mz of each nodal load and member, px, py of
// each member load, in file order.
struct NewLoadCase {
  int nodalLoadCount = 0;
  int memberLoadCount = 0;
  // Four numbers a load, end to end: the second load starts at index 4.
  std::vector<float> nodalLoadValues;
  // Three numbers a load, so two loads give six values.
  std::vector<float> memberLoadValues;
};

constexpr int kCountHeadingColumn = 24;
constexpr int kNodalLoadHeadingColumn = 28;
constexpr int kMemberLoadHeadingColumn = 24;

void ShowCaseHeading(Console& console, int column, int loadCase) {
  console.ClearScreen();
  PrintTitleAt(console, 3, column, " SCHEMA DI CARICO", loadCase);
}

// The label of load `load`: its text, then in red the kind of load and its number.
void PrintLoadLabel(Console& console, int labelColumn, std::string_view label, int kindColumn,
                    std::string_view kind, int load) {
  PrintLineAt(console, 8, labelColumn, label);
  console.SetColours(4);
  PrintTextAt(console, 8, kindColumn, kind);
  // The kind "carico concentrato" fills columns 40 to 57, which leaves 58 to 64 for the number
  // before the answer at column 65.
  console.PrintNumber(static_cast<float>(load), true);
  console.SetColours(0);
}

void AskNodalLoad(Console& console, int loadCase, int load, std::vector<float>& values) {
  ShowCaseHeading(console, kNodalLoadHeadingColumn, loadCase);
  PrintLoadLabel(console, 11, "Numero d'ordine del nodo col", 40, "carico concentrato", load);
  // The four pushes must stay in this order, as the values are written out just as they are held.
  values.push_back(AskNumber(console, 8, 65, "", PromptForm::questionMark));
  values.push_back(
      AskNumber(console, 10, 9, "Componente in direzione X della forza concentrata (kN) ", PromptForm::plain));
  values.push_back(
      AskNumber(console, 12, 9, "Componente in direzione Y della forza concentrata (kN) ", PromptForm::plain));
  values.push_back(AskNumber(console, 14, 9, "Coppia concentrata (kN∙m) ", PromptForm::plain));
}

void AskMemberLoad(Console& console, int loadCase, int load, std::vector<float>& values) {
  ShowCaseHeading(console, kMemberLoadHeadingColumn, loadCase);
  PrintLoadLabel(console, 9, "Numero d'ordine dell'asta col", 39, "carico distribuito", load);
  values.push_back(AskNumber(console, 8, 66, "", PromptForm::questionMark));
  values.push_back(
      AskNumber(console, 10, 9, "Componente in direzione X del carico distribuito (kN/m) ", PromptForm::plain));
  values.push_back(
      AskNumber(console, 12, 9, "Componente in direzione Y del carico distribuito (kN/m) ", PromptForm::plain));
}

NewLoadCase AskLoadCase(Console& console, int loadCase) {
  NewLoadCase typed;
  ShowCaseHeading(console, kCountHeadingColumn, loadCase);
  typed.nodalLoadCount = AskWholeNumber(console, 9, 9, "Numero di nodi in cui sono applicati carichi concentrati ",
                                        PromptForm::plain);
  typed.memberLoadCount = AskWholeNumber(
      console, 11, 9, "Numero di aste soggette a carico uniformemente distribuito ", PromptForm::plain);
  ShowCaseHeading(console, kCountHeadingColumn, loadCase);
  // With a count of 0 the loop asks nothing and the list stays empty; the file then holds just the
  // 0 among the counts.
  for (int load = 1; load <= typed.nodalLoadCount; ++load) AskNodalLoad(console, loadCase, load, typed.nodalLoadValues);
  ShowCaseHeading(console, kCountHeadingColumn, loadCase);
  for (int load = 1; load <= typed.memberLoadCount; ++load) {
    AskMemberLoad(console, loadCase, load, typed.memberLoadValues);
  }
  return typed;
}

// One whole load case at the end of the file: a case is never written in part.
void AppendLoadCase(const std::string& fileName, const NewLoadCase& loadCase) {
  Channel file(fileName, ChannelMode::appending);
  // Both counts come before any value: 2 nodal loads and 1 member load make 2 + 8 + 3 = 13
  // numbers.
  file.PrintNumber(static_cast<float>(loadCase.nodalLoadCount), true);
  file.PrintNumber(static_cast<float>(loadCase.memberLoadCount), true);
  for (const float value : loadCase.nodalLoadValues) file.PrintNumber(value, true);
  for (const float value : loadCase.memberLoadValues) file.PrintNumber(value, true);
  file.Close();
}

bool WantsAnotherLoadCase(Console& console) {
  console.SetColours(0, 3);
  console.ClearScreen();
  console.SetColours(31, 4);
  CenterText(console, Cp437(" ATTENZIONE "), 6);
  console.SetColours(15, 4);
  CenterText(console, Cp437(" Se si vogliono immettere schemi di carico uguali a quelli già inseriti, "), 9);
  CenterText(console, Cp437(" si cosiglia di scegliere [N] ed editare il file riavviando il programma "), 11);
  console.SetColours(0, 3);
  CenterText(console, Cp437("Altri schemi di carico (S/N)? "), 15);
  console.SetColours(0);
  std::string key;
  WaitKey(console, key);
  // Any key but S or s ends the load cases.
  return key == "S" || key == "s";
}

}  // namespace

void AskNewLoadCases(Console& console, const std::string& fileName, int& written) {
  int loadCase = 1;
  do {
    // The case is typed in full before the file is opened, so a run ended during the questions
    // leaves the earlier cases as they were.
    AppendLoadCase(fileName, AskLoadCase(console, loadCase));
    // Set only after the append has returned: if writing case 3 throws, the caller still reads 2.
    written = loadCase;
    ++loadCase;
  } while (WantsAnotherLoadCase(console));
}

}  // namespace wizard
