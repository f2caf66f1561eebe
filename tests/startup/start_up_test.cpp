/*
 * Runs the whole start-up on a scripted terminal: the start screen, the list of .QDX files, the
 * question for a number, the chosen action and the closing reminder. RunStartUp is given the
 * answer to type and actions that only record, so the tests see which file would be edited, or
 * that a new one would be made, without running the editor. The screen is kept at each key: index
 * 0 belongs to the start screen, and index 1 is the list when the first answer begins. Tests that
 * need several runs build their own terminal, console and record, because keys and screens add up
 * within one terminal.
 */
#include "startup/start_up.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/scripted_terminal.h"
#include "start_up_test_support.h"
#include "support/temp_dir.h"

namespace {

const Colour kEntryColour{15, 4};
const Colour kPromptColour{0, 3};

class StartUpFlow : public ::testing::Test {
 protected:
  // Each file holds its own name, so no two have the same contents.
  void AddFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) WriteFileBytes(directory_.path() / name, "contenuto di " + name);
  }
  // Files "F01.QDX", "F02.QDX", ... in their sorted order.
  void AddNumberedFiles(int count) {
    for (int i = 1; i <= count; ++i) {
      char name[16];
      // Two digits keep the order by name equal to the order by number; "F2" would sort after
      // "F10".
      std::snprintf(name, sizeof name, "F%02d.QDX", i);
      AddFiles({name});
    }
  }
  void Run(const std::string& typed) { RunStartUp(terminal_, console_, recorded_, typed); }
  // The file list as the user sees it when the first answer is typed.
  const Frame& ListScreen() const { return terminal_.framesAtKey().at(1); }
  // The screen right before key `key` (from 0) was read.
  const Frame& ScreenAtKey(std::size_t key) const { return terminal_.framesAtKey().at(key); }

  ScopedTempDir directory_;
  ScriptedTerminal terminal_;
  // Members are built in the order they are declared, so the terminal must stand before the
  // console that refers to it.
  Console console_{terminal_};
  RecordedActions recorded_;
};

TEST_F(StartUpFlow, EmptyDirectoryOffersOnlyANewFileAndAcceptsOnly0) {
  // There is no entry 1, so the first answer is refused and the 0 after it is taken.
  Run("1\r0\r");

  const Frame& list = ListScreen();
  EXPECT_TRUE(CellsShow(list, 3, 59, "  0 - FILE NUOVO ", kEntryColour));
  // Background 3 is the cyan of the empty screen; an entry would show background 4 here.
  for (int row = 4; row <= 25; ++row) {
    EXPECT_EQ(list.at(row, 59).background(), 3) << "something listed on row " << row << "\n" << ScreenDump(list);
  }
  EXPECT_TRUE(CellsShow(list, 10, 10, "QUAL' E' LA SCELTA? ", kPromptColour));
  EXPECT_EQ(recorded_.newFileRuns, 1);
  EXPECT_TRUE(recorded_.editedFiles.empty());
}

TEST_F(StartUpFlow, EntriesShowNumberAndFirst8CharactersOfTheName) {
  // The names probe the cut to eight characters: exactly eight, fewer, more, a second dot, and a
  // letter that takes two bytes in UTF-8 but one cell.
  AddFiles({"ABCDEFGH.QDX", "AB.QDX", "LONGNAME12.QDX", "X.Y.QDX", "Città.QDX"});
  Run("0\r");

  // Sorted by name: AB, ABCDEFGH, Città, LONGNAME12, X.Y.
  const Frame& list = ListScreen();
  EXPECT_TRUE(CellsShow(list, 5, 59, "  1 - AB       ", kEntryColour));
  EXPECT_TRUE(CellsShow(list, 6, 59, "  2 - ABCDEFGH ", kEntryColour));
  EXPECT_TRUE(CellsShow(list, 7, 59, "  3 - Città    ", kEntryColour));
  // "LONGNAME12" loses its last two characters; the list shows only eight.
  EXPECT_TRUE(CellsShow(list, 8, 59, "  4 - LONGNAME ", kEntryColour));
  // Only the last extension is dropped, so the dot inside "X.Y" stays.
  EXPECT_TRUE(CellsShow(list, 9, 59, "  5 - X.Y      ", kEntryColour));
  EXPECT_TRUE(CellsShow(list, 10, 59, " ", kPromptColour));
  // An entry covers 15 cells, columns 59 to 73. The cells on both sides must keep the screen's
  // colour, so that neither padding nor a long name spills over.
  for (int row = 5; row <= 9; ++row) {
    EXPECT_TRUE(CellsShow(list, row, 58, " ", kPromptColour));
    EXPECT_TRUE(CellsShow(list, row, 74, " ", kPromptColour));
  }
}

struct ColumnCase {
  int fileCount;
  int entry;
  int row;
  int column;
  std::string text;
};

TEST_F(StartUpFlow, EntriesFillColumn59ThenColumn42) {
  // Entry n stands on row n + 4 of column 59 up to entry 19 on row 23. From 20 on it is row n - 15
  // of column 42: 20 is on row 5 and 38 on row 23. The cases sit on both sides of that change.
  const ColumnCase cases[] = {
      {19, 1, 5, 59, "  1 - F01      "},
      {19, 19, 23, 59, " 19 - F19      "},
      {20, 19, 23, 59, " 19 - F19      "},
      {20, 20, 5, 42, " 20 - F20      "},
      {38, 38, 23, 42, " 38 - F38      "},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE("files " + std::to_string(c.fileCount) + ", entry " + std::to_string(c.entry));
    // A fresh directory for each pass, so the list holds just the files of this case.
    ScopedTempDir directory;
    for (int i = 1; i <= c.fileCount; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "F%02d.QDX", i);
      WriteFileBytes(name, "x");
    }
    ScriptedTerminal terminal;
    Console console(terminal);
    RecordedActions recorded;
    RunStartUp(terminal, console, recorded, "0\r");
    const Frame& list = terminal.framesAtKey().at(1);
    EXPECT_TRUE(CellsShow(list, c.row, c.column, c.text, kEntryColour));
    // Entry lines do not scroll the list: "0 - FILE NUOVO" is still on row 3.
    EXPECT_TRUE(CellsShow(list, 3, 59, "  0 - FILE NUOVO ", kEntryColour));
    // Row 25 carries the notice about files left out; up to 38 files it must stay blank.
    EXPECT_TRUE(CellsShow(list, 25, 1, std::string(80, ' '), kPromptColour)) << "nothing left out";
  }
}

TEST_F(StartUpFlow, NineteenFilesLeaveColumn42Empty) {
  AddNumberedFiles(19);
  Run("0\r");
  // Rows 5 to 23 are the 19 rows a full column takes.
  for (int row = 5; row <= 23; ++row) EXPECT_EQ(ListScreen().at(row, 42).background(), 3) << row;
}

struct NameCase {
  std::string typed;
  std::string fileName;
};

TEST_F(StartUpFlow, EditReceivesTheFileNameAsItStandsInTheDirectory) {
  // The extension counts in any mix of cases. The last three names are not listed: another
  // extension, no dot before QDX, and a longer extension.
  AddFiles({"portal.qdx", "Mixed.Qdx", "UPPER.QDX", "notes.txt", "QDX", "other.QDXX"});
  // Byte order: "Mixed.Qdx" < "UPPER.QDX" < "portal.qdx".
  const NameCase cases[] = {{"1\r", "Mixed.Qdx"}, {"2\r", "UPPER.QDX"}, {"3\r", "portal.qdx"}};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    ScriptedTerminal terminal;
    Console console(terminal);
    RecordedActions recorded;
    RunStartUp(terminal, console, recorded, c.typed + "\r");
    ASSERT_EQ(recorded.editedFiles.size(), 1u);
    EXPECT_EQ(recorded.editedFiles[0], c.fileName);
    EXPECT_EQ(recorded.newFileRuns, 0);
    // Three entries fill rows 5 to 7, so row 8 shows that none of the other files was listed.
    EXPECT_TRUE(CellsShow(terminal.framesAtKey().at(1), 8, 59, " ", kPromptColour)) << "only three files listed";
  }
}

TEST_F(StartUpFlow, RefusedChoicesAreAskedAgainUntilOneSelectsAnEntry) {
  AddFiles({"A.QDX", "B.QDX"});
  // 3 is the next free number; -1 is negative; 0.4 rounds to 0, 2.6 to 3;
  // 1E30 is no entry at all; 1.5 rounds half to even to entry 2.
  const std::vector<std::string> refused = {"3", "-1", "0.4", "2.6", "-0.6", "1E30"};
  // Each answer gets its own Enter. Had one been accepted, the run would have ended early with the
  // wrong action or with keys left over.
  std::string typed;
  for (const std::string& answer : refused) typed += answer + "\r";
  // Rounding alone does not decide: 0.4 is refused although it rounds to 0, while 1.5 is accepted
  // as entry 2, which is B.QDX.
  Run(typed + "1.5\r");

  ASSERT_EQ(recorded_.editedFiles.size(), 1u);
  EXPECT_EQ(recorded_.editedFiles[0], "B.QDX");
  EXPECT_EQ(recorded_.newFileRuns, 0);
  EXPECT_EQ(terminal_.keysLeft(), 0u);
}

TEST_F(StartUpFlow, TheAskAgainClearsTheOldAnswerAndRedrawsThePromptInPlace) {
  AddFiles({"A.QDX"});
  // "-1234" is five characters long, so a shorter new prompt would leave part of it on the screen
  // if the field were not cleared.
  Run("-1234\r0\r");
  // Key 0 is the start screen's key, keys 1 to 6 the refused answer, key 7 the next.
  const Frame& beforeAnswer = ScreenAtKey(1);
  const Frame& afterRefusal = ScreenAtKey(7);
  // Key 6 is the Enter, so this screen already shows all five characters typed from column 30 on.
  EXPECT_EQ(CellsText(ScreenAtKey(6), 10, 30, 5), "-1234");
  EXPECT_TRUE(CellsShow(afterRefusal, 10, 10, "QUAL' E' LA SCELTA? ", kPromptColour));
  EXPECT_TRUE(CellsShow(afterRefusal, 10, 30, "     ", kPromptColour));
  // The cursor is back at column 30, right behind the 20 characters of the prompt that starts at
  // column 10.
  EXPECT_EQ(afterRefusal.cursorRow, 10);
  EXPECT_EQ(afterRefusal.cursorColumn, 30);
  // Everything else on the screen is as it was before the refused answer.
  for (int row = 1; row <= 25; ++row) {
    if (row == 10) continue;
    EXPECT_EQ(RowText(afterRefusal, row), RowText(beforeAnswer, row)) << "row " << row;
  }
  EXPECT_EQ(recorded_.newFileRuns, 1);
}

TEST_F(StartUpFlow, BothActionsFindBlackOnCyan) {
  AddFiles({"A.QDX"});
  Run("0\r");
  ScriptedTerminal terminal;
  Console console(terminal);
  // The second run shares `recorded_` with the first, so the colours found by the new-file action
  // and by the edit are collected together.
  RunStartUp(terminal, console, recorded_, "1\r");

  ASSERT_EQ(recorded_.coloursFound.size(), 2u);
  for (const Colour& found : recorded_.coloursFound) {
    EXPECT_EQ(found.foreground, 0);
    EXPECT_EQ(found.background, 3);
  }
  EXPECT_EQ(recorded_.newFileRuns, 1);
  EXPECT_EQ(recorded_.editedFiles, std::vector<std::string>{"A.QDX"});
}

TEST_F(StartUpFlow, TheClosingReminderFollowsBothActions) {
  AddFiles({"A.QDX"});
  for (const std::string& typed : {std::string("0\r"), std::string("1\r")}) {
    SCOPED_TRACE(typed);
    ScriptedTerminal terminal;
    Console console(terminal);
    RecordedActions recorded;
    RunStartUp(terminal, console, recorded, typed);

    const Frame& last = terminal.lastFrame();
    // Plain ASCII, so its size in bytes is also its number of cells: 42, from column 19 to 60.
    const std::string reminder = " CONTROLLARE CON UN EDITOR IL FILE CREATO ";
    EXPECT_TRUE(CellsShow(last, 12, 19, reminder, {4, 2, true}));
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (row == 12 && column >= 19 && column < 19 + static_cast<int>(reminder.size())) continue;
        // ASSERT stops at the first wrong cell; EXPECT could print the whole screen up to 2000
        // times.
        ASSERT_TRUE(CellsShow(last, row, column, " ", {7, 0})) << ScreenDump(last);
      }
    }
    // The console is also left with the colours 7 on 0, so what is printed next does not come out
    // in the reminder's.
    EXPECT_EQ(console.foreground(), 7);
    EXPECT_EQ(console.background(), 0);
  }
}

TEST_F(StartUpFlow, LeavesEveryFileOfTheDirectoryAsItWas) {
  AddFiles({"PORTAL.QDX", "notes.txt"});
  // Names that a scratch file could easily have: if the start-up wrote one of its own under them,
  // the user's file would be lost and the snapshots would differ.
  WriteFileBytes(directory_.path() / "temp", "the user's own file named temp\r\n");
  WriteFileBytes(directory_.path() / "TEMP.", "another\r\n");
  const std::string before = DirectorySnapshot(directory_.path());
  Run("1\r");
  EXPECT_EQ(DirectorySnapshot(directory_.path()), before);
  EXPECT_EQ(recorded_.editedFiles, std::vector<std::string>{"PORTAL.QDX"});
}

TEST_F(StartUpFlow, MoreThan38FilesListTheFirst38AndSaySo) {
  AddNumberedFiles(40);
  // A file F39.QDX exists, but it is not on the list, so 39 is refused like any other free number;
  // 38 is the highest that works.
  Run("39\r38\r");

  const Frame& list = ListScreen();
  EXPECT_TRUE(CellsShow(list, 23, 42, " 38 - F38      ", kEntryColour));
  EXPECT_FALSE(ScreenShows(list, "F39")) << ScreenDump(list);
  EXPECT_TRUE(CellsShow(list, 25, 2, " Elencati solo i primi 38 dei 40 files .QDX ", kEntryColour));
  EXPECT_EQ(recorded_.editedFiles, std::vector<std::string>{"F38.QDX"});
}

// qdxedit FILE.QDX: no start screen and no list; the edit finds its colours
// and the closing reminder follows it.
TEST_F(StartUpFlow, AFileGivenByNameIsEditedAtOnce) {
  std::vector<std::string> edited;
  // FAIL returns only from the lambda, but it still marks the test as failed. The edit action does
  // its checks while it runs, before the reminder replaces the screen.
  StartUpActions actions{
      [](Console&) { FAIL() << "the wizard ran"; },
      [&](Console& console, const std::string& fileName) {
        edited.push_back(fileName);
        EXPECT_EQ(console.foreground(), 0);
        EXPECT_EQ(console.background(), 3);
        EXPECT_EQ(ScreenDump(console.frame()).find("QUAL' E' LA SCELTA"), std::string::npos);
      },
  };
  StartUpWithFile(console_, "cartella/A.QDX", actions);
  // The name arrives once and with its folder, just as it was given.
  EXPECT_EQ(edited, std::vector<std::string>{"cartella/A.QDX"});
  // The terminal keeps a screen for each key read, so an empty list means that nothing waited for
  // the user.
  EXPECT_TRUE(terminal_.framesAtKey().empty()) << "a key was read";
  EXPECT_TRUE(CellsShow(terminal_.lastFrame(), 12, 19, " CONTROLLARE CON UN EDITOR IL FILE CREATO ", {4, 2, true}));
}

}  // namespace
