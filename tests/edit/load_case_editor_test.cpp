/*
 * Runs LoadCaseEditor against scripted keys and checks the case table, the two capacities and the
 * recorded screens. A test queues its keystrokes first, because the editor reads them all within
 * one call to Edit. Type and Keys return the index of the first key they queue, and ScreenBefore
 * later uses that index to give the screen as it stood when the key was about to be read. The
 * choice key passed to Edit selects the job: E deletes a case, A appends one whose nodal and
 * member loads are each copied or typed in.
 */
#include "edit/load_case_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "edit/scripted_run.h"
#include "support/screen_text.h"

namespace {

using Loads = std::vector<std::vector<float>>;

// Appends each inner list as one load. A nodal load has four values (node, two force components,
// couple), a member load three (member, two components); an empty outer list leaves that table
// with no loads.
LoadCase CaseOf(const Loads& nodal, const Loads& member) {
  LoadCase loadCase;
  for (const auto& load : nodal) loadCase.nodalLoads.Append(load);
  for (const auto& load : member) loadCase.memberLoads.Append(load);
  return loadCase;
}

// Four cases, each told apart by its loads; capacities 3 and 2.
RecordTable<LoadCase> FourCases() {
  RecordTable<LoadCase> cases;
  cases.Append(CaseOf({{1, 10, 0, 0}}, {{1, 0, -5}}));
  // The three nodal loads here account for the nodal capacity of 3; the two member loads of the
  // next case account for the member capacity of 2.
  cases.Append(CaseOf({{2, 0, -20, 0}, {3, 0, -20, 0}, {4, 1, 2, 3}}, {}));
  cases.Append(CaseOf({}, {{2, 0, -8}, {3, 0, -8}}));
  cases.Append(CaseOf({{5, 0, 0, 7.5F}}, {{4, 1, 1}}));
  return cases;
}

class LoadCaseEditorTest : public ::testing::Test {
 protected:
  ScriptedRun run;
  RecordTable<LoadCase> cases = FourCases();
  int maxNodalLoads = 3;
  int maxMemberLoads = 2;
  bool changeFlag = false;

  // Queue all keys before calling this. A key left over means that the editor asked fewer
  // questions than the test scripted. The change flag is expected to be set even after a refused
  // deletion that leaves the table as it was.
  void Edit(const std::string& choiceKey) {
    LoadCaseEditor(run.console, choiceKey, cases, maxNodalLoads, maxMemberLoads, changeFlag);
    EXPECT_EQ(run.terminal.keysLeft(), 0U) << "keys left unread";
    EXPECT_TRUE(changeFlag);
  }
};

TEST_F(LoadCaseEditorTest, DeletingCaseTwoMovesTheLaterCasesDown) {
  const RecordTable<LoadCase> before = FourCases();
  for (const char* key : {"E", "e"}) {
    // The pass before removed a case, so the table is filled again; the run is kept, and its key
    // indexes go on counting.
    cases = FourCases();
    const std::size_t prompt = run.Type("2\r");
    Edit(key);
    EXPECT_EQ(CellsText(run.ScreenBefore(prompt), 16, 16, 45), "NUMERO DELLO SCHEMA DI CARICO DA CANCELLARE? ");
    ASSERT_EQ(cases.count(), 3);
    // Case 1 stays, old case 3 becomes 2 and old case 4 becomes 3, so the numbers stay without a
    // gap.
    EXPECT_EQ(cases[1], before[1]);
    EXPECT_EQ(cases[2], before[3]);
    EXPECT_EQ(cases[3], before[4]);
    EXPECT_EQ(maxNodalLoads, 3);  // the case that needed it is gone; it stays
    EXPECT_EQ(maxMemberLoads, 2);
  }
}

TEST_F(LoadCaseEditorTest, ANumberThatNamesNoCaseDeletesNothing) {
  // With four cases the valid numbers are 1 to 4: 0 and 5 lie just outside, 1.5 lies between two
  // cases, and 1E30 is far too large for a case number.
  for (const std::string typed : {"0", "5", "1.5", "-2", "1E30", ""}) {  // "" gives 0
    run.Type(typed + "\r");
    Edit("E");
    EXPECT_EQ(cases, FourCases()) << typed;
  }
}

// The refusal stands in white on red, the prompt under it in black on cyan.
TEST_F(LoadCaseEditorTest, TheOnlyCaseIsNotDeleted) {
  RecordTable<LoadCase> one;
  one.Append(CaseOf({{1, 10, 0, 0}}, {}));
  cases = one;
  // One key, of no special meaning, dismisses the notice; no case number follows it.
  const std::size_t notice = run.Type("x");
  Edit("E");

  const Frame& screen = run.ScreenBefore(notice);
  const std::string text = " L'UNICO SCHEMA DI CARICO NON PUO' ESSERE CANCELLATO ";
  const std::size_t at = RowText(screen, 12).find(text);
  ASSERT_NE(at, std::string::npos) << ScreenDump(screen);
  // find counts from 0 and screen columns from 1. The notice is plain ASCII, so its size in bytes
  // is also its width in cells.
  const int first = static_cast<int>(at) + 1;
  const int last = first + static_cast<int>(text.size()) - 1;
  // The blanks at both ends of the text belong to the red band, so the first and last cells are
  // checked, then the cells just outside it, which must still be cyan.
  for (const int column : {first, last}) {
    EXPECT_EQ(screen.at(12, column).foreground(), 15) << "column " << column;
    EXPECT_EQ(screen.at(12, column).background(), 4) << "column " << column;
  }
  EXPECT_EQ(screen.at(12, first - 1).background(), 3);
  EXPECT_EQ(screen.at(12, last + 1).background(), 3);
  const std::size_t prompt = RowText(screen, 14).find("Premere un tasto per continuare");
  ASSERT_NE(prompt, std::string::npos);
  EXPECT_EQ(screen.at(14, static_cast<int>(prompt) + 1).foreground(), 0);
  EXPECT_EQ(screen.at(14, static_cast<int>(prompt) + 1).background(), 3);
  EXPECT_FALSE(ScreenShows(screen, "NUMERO DELLO SCHEMA"));
  EXPECT_EQ(cases, one);
  // The notice changes the console colours and must put back black on cyan for whatever is drawn
  // next.
  EXPECT_EQ(run.console.foreground(), 0);
  EXPECT_EQ(run.console.background(), 3);
}

// With a single case, that case is the source a copy can come from.
TEST_F(LoadCaseEditorTest, TheOnlyCaseCanBeCopied) {
  RecordTable<LoadCase> one;
  one.Append(CaseOf({{1, 10, 0, 0}}, {{1, 0, -5}}));
  cases = one;
  // The first line answers the question about nodal loads, the second the one about member loads.
  // S acts at once, while the number needs Enter.
  run.Type("S1\r");
  run.Type("S1\r");
  Edit("A");

  ASSERT_EQ(cases.count(), 2);
  EXPECT_EQ(cases[1], one[1]);
  EXPECT_EQ(cases[2], one[1]);
}

TEST_F(LoadCaseEditorTest, CopyingCaseOneForBothKinds) {
  // Enter, x and Down are ignored at the yes/no question; the small s is then taken like a capital
  // one.
  const std::size_t nodalQuestion = run.Keys({kEnterKey, "x", kDownKey, "s"});
  const std::size_t nodalNumber = run.Type("1\r");
  const std::size_t memberQuestion = run.Type("S");
  run.Type("1\r");
  Edit("A");

  ASSERT_EQ(cases.count(), 5);
  // The new case takes the next free number, 5. Each copied table holds one load, which fits the
  // capacities, so neither is raised.
  EXPECT_EQ(cases[5], cases[1]);
  EXPECT_EQ(maxNodalLoads, 3);
  EXPECT_EQ(maxMemberLoads, 2);

  // The nodal question: header with a trailing blank, question centred on row 12.
  const Frame& nodal = run.ScreenBefore(nodalQuestion);
  // The header fills columns 30 to 51: black still at 51, cyan from 52 on.
  EXPECT_EQ(CellsText(nodal, 3, 30, 22), " SCHEMA DI CARICO  5  ");
  EXPECT_EQ(nodal.at(3, 51).background(), 0);
  EXPECT_EQ(nodal.at(3, 52).background(), 3);
  EXPECT_EQ(CellsText(nodal, 12, 8, 63), "Copiare uno schema di carichi concentrati già esistente (S/N) ?");
  // Keys other than S and N change nothing on the screen.
  EXPECT_EQ(RowText(run.ScreenBefore(nodalQuestion + 3), 12), RowText(nodal, 12));
  EXPECT_EQ(CellsText(run.ScreenBefore(nodalNumber), 14, 17, 42), "Numero dello schema di carico da copiare: ");
  // The member question: header without the trailing blank.
  const Frame& member = run.ScreenBefore(memberQuestion);
  // One blank fewer stands before the number here, and the black band ends at column 49, so the
  // last blank of the compared text is already cyan.
  EXPECT_EQ(CellsText(member, 3, 30, 21), " SCHEMA DI CARICO 5  ");
  EXPECT_EQ(member.at(3, 50).background(), 3);
  EXPECT_EQ(CellsText(member, 12, 8, 63), "Copiare uno schema di carichi distribuiti già esistente (S/N) ?");
  EXPECT_FALSE(ScreenShows(member, "concentrati"));
}

TEST_F(LoadCaseEditorTest, ACopyNumberThatNamesNoCaseIsAskedAgain) {
  run.Type("S");
  const std::size_t first = run.Type("0\r");
  // 5 is the number the new case is about to get, so it is not yet a source to copy from.
  const std::size_t second = run.Type("5\r");
  const std::size_t third = run.Type("2.5\r");
  // The two kinds come from different cases, which shows that each copy has its own source number.
  run.Type("2\r");  // nodal loads of case 2
  run.Type("S3\r");  // member loads of case 3
  Edit("A");

  for (const std::size_t key : {first, second, third}) {
    // The two blanks behind the prompt show that the refused answer was wiped before the number
    // was asked again.
    EXPECT_EQ(CellsText(run.ScreenBefore(key), 14, 17, 44), "Numero dello schema di carico da copiare:   ");
  }
  ASSERT_EQ(cases.count(), 5);
  EXPECT_EQ(cases[5].nodalLoads, cases[2].nodalLoads);
  EXPECT_EQ(cases[5].memberLoads, cases[3].memberLoads);
}

TEST_F(LoadCaseEditorTest, NodalLoadsCopiedAndMemberLoadsTypedIn) {
  run.Type("S2\r");
  run.Type("N");
  // After N the number of loads is asked, then for each load the member number and its two
  // components: here one load on member 7 with 0 and -12.5.
  const std::size_t count = run.Type("1\r");
  const std::size_t first = run.Type("7\r");
  const std::size_t px = run.Type("0\r");
  run.Type("-12.5\r");
  Edit("a");

  ASSERT_EQ(cases.count(), 5);
  EXPECT_EQ(cases[5].nodalLoads, cases[2].nodalLoads);
  EXPECT_EQ(cases[5].memberLoads, CaseOf({}, {{7, 0, -12.5F}}).memberLoads);
  EXPECT_EQ(maxMemberLoads, 2);

  const Frame& countScreen = run.ScreenBefore(count);
  EXPECT_EQ(CellsText(countScreen, 3, 30, 22), " SCHEMA DI CARICO  5  ");
  EXPECT_EQ(CellsText(countScreen, 11, 9, 59), "Numero di aste soggette a carico uniformemente distribuito ");
  const Frame& load = run.ScreenBefore(first);
  EXPECT_EQ(CellsText(load, 3, 30, 21), " SCHEMA DI CARICO 5  ");
  EXPECT_EQ(CellsText(load, 12, 9, 29), "Numero d'ordine dell'asta col");
  EXPECT_EQ(CellsText(load, 12, 39, 21), "carico distribuito 1 ");
  EXPECT_EQ(load.at(12, 39).foreground(), 4);
  EXPECT_EQ(load.at(12, 39).background(), 3);
  // The question mark marks the row being answered; below, the Y row still has blanks in columns
  // 64 and 65 while X is asked.
  EXPECT_EQ(CellsText(load, 12, 64, 2), "? ");
  EXPECT_EQ(load.at(12, 64).foreground(), 0);
  const Frame& values = run.ScreenBefore(px);
  // The member labels reach column 64, where the "? " of the answer stands.
  EXPECT_EQ(CellsText(values, 14, 9, 57), "Componente in direzione X del carico distribuito (kN/m)? ");
  EXPECT_EQ(CellsText(values, 16, 9, 57), "Componente in direzione Y del carico distribuito (kN/m)  ");
}

TEST_F(LoadCaseEditorTest, TypingMoreLoadsThanTheCapacityRaisesIt) {
  run.Type("N");
  const std::size_t count = run.Type("5\r");
  std::vector<std::size_t> loadScreens;
  for (int load = 1; load <= 5; ++load) {
    loadScreens.push_back(run.Type(std::to_string(load) + "\r"));
    // After the node number come the two force components, 1 and 2, and the couple, ten times the
    // load number, so that each load can be told apart.
    run.Type("1\r2\r" + std::to_string(load * 10) + "\r");
  }
  run.Type("N0\r");
  Edit("A");

  ASSERT_EQ(cases.count(), 5);
  // Five loads exceed the capacity of 3, so it rises to exactly 5; the member capacity is left
  // alone because no member load is typed.
  EXPECT_EQ(maxNodalLoads, 5);
  EXPECT_EQ(maxMemberLoads, 2);
  // Raising the capacity must not disturb the loads of the cases already there.
  for (int caseNumber = 1; caseNumber <= 4; ++caseNumber) EXPECT_EQ(cases[caseNumber], FourCases()[caseNumber]);
  const LoadTable& typed = cases[5].nodalLoads;
  ASSERT_EQ(typed.count(), 5);
  for (int load = 1; load <= 5; ++load) {
    EXPECT_EQ(typed.at(load, 1), static_cast<float>(load));
    EXPECT_EQ(typed.at(load, 4), static_cast<float>(load * 10));
  }
  EXPECT_EQ(cases[5].memberLoads.count(), 0);

  EXPECT_EQ(CellsText(run.ScreenBefore(count), 9, 9, 57), "Numero di nodi in cui sono applicati carichi concentrati ");
  const Frame& third = run.ScreenBefore(loadScreens[2]);
  EXPECT_EQ(CellsText(third, 3, 28, 21), " SCHEMA DI CARICO 5  ");
  EXPECT_EQ(third.at(3, 28).background(), 0);
  EXPECT_EQ(CellsText(third, 12, 9, 28), "Numero d'ordine del nodo col");
  EXPECT_EQ(CellsText(third, 12, 38, 21), "carico concentrato 3 ");
  EXPECT_EQ(third.at(12, 38).foreground(), 4);
  // Six keys on from the start of load 3: two for "3\r" and four for "1\r2\r", which leaves the
  // couple as the next answer.
  const Frame& mz = run.ScreenBefore(loadScreens[2] + 6);
  EXPECT_EQ(CellsText(mz, 18, 9, 55), "Coppia concentrata (kN∙m)............................. ");
  EXPECT_EQ(CellsText(mz, 18, 64, 2), "? ");
}

TEST_F(LoadCaseEditorTest, ANegativeOrFractionalNumberOfLoadsIsAskedAgain) {
  run.Type("N");
  const std::size_t negative = run.Type("-1\r");
  const std::size_t fraction = run.Type("1.5\r");
  run.Type("0\r");  // no loads: no load screen follows
  run.Type("N");
  run.Type("0\r");
  Edit("A");

  EXPECT_EQ(CellsText(run.ScreenBefore(fraction), 9, 9, 57), "Numero di nodi in cui sono applicati carichi concentrati ");
  EXPECT_EQ(CellsText(run.ScreenBefore(fraction), 9, 66, 3), "   ");  // the refused answer is gone
  EXPECT_EQ(run.ScreenBefore(negative).cursorRow, 9);
  ASSERT_EQ(cases.count(), 5);
  // Zero loads of both kinds still append a case, equal to a default one, and leave the capacity
  // at 3.
  EXPECT_EQ(cases[5], LoadCase{});
  EXPECT_EQ(maxNodalLoads, 3);
}

}  // namespace
