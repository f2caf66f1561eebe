// The dialogue's rules beyond the name: answers asked again, pages, long lists
// on the fixed screens, a frame without members, the notice's answers.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "support/repeated_text.h"
#include "wizard/new_frame_file.h"
#include "wizard_run.h"

namespace {

FrameModel ReadBack(const WizardRun& run, const std::string& name) {
  return ReadInputDataFile((run.directory.path() / name).string());
}

struct RefusedCount {
  const char* what;
  std::string before;  // typed from the name on, up to the prompt
  int row;
  int column;
  std::string prompt;
  std::string after;   // from the accepted answer to the end
};

// Names the case in test output.
void PrintTo(const RefusedCount& c, std::ostream* os) { *os << c.what; }

class CountRefused : public ::testing::TestWithParam<RefusedCount> {};

// A negative or fractional count is blanked and asked again at its place.
TEST_P(CountRefused, IsBlankedAndAskedAgainAtItsPlace) {
  const RefusedCount& count = GetParam();
  for (const std::string wrong : {"-1", "2.5", "1E10"}) {
    WizardRun run;
    run.Type(count.before);
    run.Type(wrong + "\r");
    const std::size_t again = run.Type(count.after);
    run.Run();
    const Frame& screen = run.ScreenBefore(again);
    const int blanks = 81 - count.column - static_cast<int>(count.prompt.size());
    EXPECT_TRUE(CellsShow(screen, count.row, count.column, count.prompt + std::string(blanks, ' '), kText))
        << "after " << wrong;
    EXPECT_EQ(screen.cursorRow, count.row);
    EXPECT_EQ(run.File("F.QDX"), kEmptyFrameBytes) << "after " << wrong;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountRefused,
    ::testing::Values(
        RefusedCount{"nodes", "F\r\r", 5, 15, "Numero dei nodi     ? ", "0\r0\r0\r0\r1\r0\r0\rN"},
        RefusedCount{"members", "F\r\r0\r", 7, 15, "Numero delle aste    ? ", "0\r0\r0\r1\r0\r0\rN"},
        RefusedCount{"crossbeams", "F\r\r0\r0\r", 9, 15, "Numero traversi orizzontali indeformabili ? ",
                     "0\r0\r1\r0\r0\rN"},
        RefusedCount{"sections", "F\r\r0\r0\r0\r", 11, 15, "Numero tipi di sezioni ? ", "0\r1\r0\r0\rN"},
        RefusedCount{"nodal_loads", "F\r\r0\r0\r0\r0\r1\r", 9, 9,
                     "Numero di nodi in cui sono applicati carichi concentrati ", "0\r0\rN"},
        RefusedCount{"member_loads", "F\r\r0\r0\r0\r0\r1\r0\r", 11, 9,
                     "Numero di aste soggette a carico uniformemente distribuito ", "0\rN"}),
    [](const ::testing::TestParamInfo<RefusedCount>& info) { return std::string(info.param.what); });

// One crossbeam; its node count asked until it is 1 to 19, a node number 0
// asked again, and a list longer than the screen scrolled on row 24.
TEST(Crossbeams, NodeCountIsAskedUntilOneTo19AndNode0IsAskedAgain) {
  WizardRun run;
  run.Type("F\r\r0\r0\r1\r0\r");
  std::vector<std::size_t> countAnswers;
  for (const char* answer : {"0\r", "20\r", "-3\r", "1.5\r", "17\r"}) countAnswers.push_back(run.Type(answer));
  for (int node = 1; node <= 4; ++node) run.Type(std::to_string(node) + "\r");
  const std::size_t zero = run.Type("0\r");
  const std::size_t fifth = run.Type("5\r");
  for (int node = 6; node <= 16; ++node) run.Type(std::to_string(node) + "\r");
  const std::size_t last = run.Type("17\r");
  run.Type("1\r0\r0\rN");
  run.Run();

  for (std::size_t i = 1; i < countAnswers.size(); ++i) {
    EXPECT_TRUE(CellsShow(run.ScreenBefore(countAnswers[i]), 5, 63, "? " + std::string(16, ' '), kText));
  }
  EXPECT_EQ(CellsText(run.ScreenBefore(zero), 14, 1, 12), "    Nodo    ");
  EXPECT_EQ(CellsText(run.ScreenBefore(fifth), 14, 1, 12), "    Nodo    ");
  // 17 nodes: the prompts go on on row 24 and the rows above move up.
  const Frame& end = run.ScreenBefore(last);
  EXPECT_EQ(CellsText(end, 24, 1, 12), "    Nodo    ");
  EXPECT_EQ(CellsText(end, 23, 1, 12), "    Nodo 16 ");
  EXPECT_EQ(CellsText(end, 22, 1, 12), "    Nodo 15 ");
  EXPECT_EQ(CellsText(end, 10, 1, 12), "    Nodo 3  ");

  std::string expected = "\r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n";
  std::vector<float> nodes;
  for (int node = 1; node <= 17; ++node) {
    expected += " " + std::to_string(node) + " \r\n";
    nodes.push_back(static_cast<float>(node));
  }
  expected += " 0 \r\n 1 \r\n 0 \r\n 0 \r\n";
  EXPECT_EQ(run.File("F.QDX"), expected);
  const FrameModel model = ReadBack(run, "F.QDX");
  ASSERT_EQ(model.crossbeamCount(), 1);
  EXPECT_EQ(CrossbeamNodes(model.crossbeams[1]), nodes);
}

// A node 0 refused at the foot of the screen, where line ends move the rows
// above up, leaves no trace in the list. On row 24 the list is exactly as if
// the 0 had never been typed; on row 25 its line end has moved the rows above
// up once more.
TEST(Crossbeams, ANode0RefusedAtTheFootOfTheScreenLeavesNoTrace) {
  struct Case {
    int nodeCount;
    int refusedPosition;
    bool sameScreen;  // asked on row 24 rather than row 25
  };
  for (const Case& c : {Case{16, 15, true}, Case{17, 15, true}, Case{19, 17, true}, Case{16, 16, false}}) {
    std::size_t lastAnswer[2] = {};
    std::string written[2];
    Frame screens[2];
    for (const bool refuse : {false, true}) {
      WizardRun run;
      run.Type("F\r\r0\r0\r1\r0\r" + std::to_string(c.nodeCount) + "\r");
      for (int node = 1; node <= c.nodeCount; ++node) {
        if (refuse && node == c.refusedPosition) run.Type("0\r");
        const std::size_t answer = run.Type(std::to_string(node) + "\r");
        if (node == c.nodeCount) lastAnswer[refuse] = answer;
      }
      run.Type("1\r0\r0\rN");
      run.Run();
      screens[refuse] = run.ScreenBefore(lastAnswer[refuse]);
      written[refuse] = run.File("F.QDX");
    }
    for (int row = 1; row <= 25; ++row) {
      EXPECT_NE(RowText(screens[true], row).substr(0, 11), "    Nodo 0 ") << c.nodeCount << " nodes, row " << row;
      if (c.sameScreen) {
        EXPECT_EQ(RowText(screens[true], row), RowText(screens[false], row))
            << c.nodeCount << " nodes, 0 at " << c.refusedPosition << ", row " << row;
      }
    }
    EXPECT_EQ(written[true], written[false]);
  }
}

TEST(Crossbeams, TheTenthIsAskedOnANewPageOnRow5) {
  WizardRun run;
  run.Type("F\r\r0\r0\r10\r0\r");
  std::vector<std::size_t> answers;
  for (int crossbeam = 1; crossbeam <= 10; ++crossbeam) answers.push_back(run.Type("1\r"));
  for (int crossbeam = 1; crossbeam <= 10; ++crossbeam) run.Type(std::to_string(crossbeam) + "\r");
  run.Type("1\r0\r0\rN");
  run.Run();

  const Frame& ninth = run.ScreenBefore(answers[8]);
  EXPECT_TRUE(CellsShow(ninth, 21, 15, "Numero totale di nodi collegati dal ", kText));
  EXPECT_TRUE(CellsShow(ninth, 21, 51, "traverso 9 ", kRedWord));
  EXPECT_TRUE(CellsShow(ninth, 23, 15, "(quindi con lo stesso spostamento orizzontale) ", kText));
  // Only the latest label keeps the explanatory line: the next label overwrote it.
  EXPECT_TRUE(CellsShow(ninth, 7, 51, "traverso 2 ", kRedWord));
  EXPECT_TRUE(CellsShow(ninth, 5, 63, "? 1", kText));

  const Frame& tenth = run.ScreenBefore(answers[9]);
  EXPECT_TRUE(CellsShow(tenth, 5, 15, "Numero totale di nodi collegati dal ", kText));
  EXPECT_TRUE(CellsShow(tenth, 5, 51, "traverso 10 ", kRedWord));
  EXPECT_TRUE(CellsShow(tenth, 7, 15, "(quindi con lo stesso spostamento orizzontale) ", kText));
  EXPECT_EQ(RowText(tenth, 9), std::string(80, ' '));
  EXPECT_EQ(RowText(tenth, 21), std::string(80, ' '));

  EXPECT_EQ(ReadBack(run, "F.QDX").crossbeamCount(), 10);
}

TEST(Members, AnotherTypeIsRefusedOnRow12AndAskedAgain) {
  WizardRun run;
  run.Type("F\r\r0\r1\r0\r0\r1\r1\r2\r");
  const std::size_t second = run.Type("X\r");
  const std::size_t third = run.Type("WT\r");
  const std::size_t fourth = run.Type("t\r");
  run.Type("1\r0\r0\rN");
  run.Run();

  for (const std::size_t again : {third, fourth}) {
    const Frame& screen = run.ScreenBefore(again);
    EXPECT_TRUE(CellsShow(screen, 12, 1, "  ERRORE: NON E' STATO SPECIFICATO IL TIPO DI ASTA", kText));
    EXPECT_TRUE(CellsShow(screen, 10, 4, "Tipo di asta ? " + std::string(31, ' '), kText));
    EXPECT_EQ(screen.cursorRow, 10);
    EXPECT_EQ(screen.cursorColumn, 19);
  }
  EXPECT_FALSE(ScreenShows(run.ScreenBefore(second), "ERRORE"));
  EXPECT_EQ(run.File("F.QDX"), "\r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\n1\r\n2\r\nT\r\n1\r\n 0 \r\n 0 \r\n");
}

// Sections beyond what the panel's rows hold push the screen up, in order.
TEST(Members, ThePanelOfManySectionsScrollsInOrder) {
  struct Case {
    int sections;
    int lastRow;
    int firstRow;
  };
  for (const Case& c : {Case{17, 25, 9}, Case{18, 24, 7}}) {
    WizardRun run;
    run.Type("F\r\r0\r1\r0\r" + std::to_string(c.sections) + "\r1\r" + Repeated("r\r1\r2\r", c.sections));
    const std::size_t member = run.Type("1\r");
    run.Type("2\rT\r1\r0\r0\rN");
    run.Run();

    const Frame& screen = run.ScreenBefore(member);
    EXPECT_TRUE(CellsShow(screen, c.firstRow, 50, " 1 -  1.00    2.00            ", kPanel)) << c.sections;
    EXPECT_TRUE(CellsShow(screen, c.lastRow, 50, " " + std::to_string(c.sections) + " - 1.00    2.00            ",
                          kPanel));
    EXPECT_TRUE(CellsShow(screen, c.lastRow - 1, 50,
                          " " + std::to_string(c.sections - 1) + " - 1.00    2.00            ", kPanel));
    EXPECT_EQ(ReadBack(run, "F.QDX").sectionCount(), c.sections);
  }
}

TEST(Frame, WithoutMembersGoesFromTheSectionsToTheLoadCases) {
  WizardRun run;
  run.Type("F\r\r1\r0\r0\r1\r");
  run.Type("1,2\rC\r0\r");  // a spring constant is written even when it is 0
  run.Type("3\r");
  run.Type("X\r1\r2\r3\r");  // any shape but R has three values
  const std::size_t loadCase = run.Type("0\r0\rN");
  run.Run();

  EXPECT_TRUE(ScreenShows(run.ScreenBefore(loadCase), " SCHEMA DI CARICO 1"));
  EXPECT_EQ(run.File("F.QDX"),
            "\r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n 2 \r\nC\r\n 0 \r\n 3 \r\nX\r\n 1 \r\n 2 \r\n 3 \r\n 0 \r\n 0 \r\n");
  const FrameModel model = ReadBack(run, "F.QDX");
  EXPECT_EQ(model.memberCount(), 0);
  EXPECT_TRUE(model.sections[1] == (Section{"X", "1", "2", "3"}));
  EXPECT_TRUE(model.nodes[1] == (Node{"1", "2", "C", "0"}));
}

TEST(Frame, TheHeadingKeepsItsInnerBlanksAndLosesThoseAtItsEnds) {
  WizardRun run;
  run.Type("F\r  DUE  SPAZI \r");
  run.Type(kEmptyFrameAfterName.substr(1));
  run.Run();
  const std::string file = run.File("F.QDX");
  EXPECT_EQ(file.substr(0, file.find("\r\n")), "DUE  SPAZI");
  EXPECT_EQ(ReadBack(run, "F.QDX").heading, "DUE  SPAZI");
}

TEST(LoadCases, OnlySOrSAtTheNoticeAsksForAnotherCase) {
  struct Case {
    std::string key;
    int loadCases;
  };
  for (const Case& c : {Case{"N", 1}, Case{"n", 1}, Case{"\x1b", 1}, Case{"\r", 1}, Case{"x", 1}, Case{"S", 2},
                        Case{"s", 2}}) {
    WizardRun run;
    run.Type("F\r");
    run.Type(kEmptyFrameAfterName.substr(0, kEmptyFrameAfterName.size() - 1));
    run.Type(c.key);
    if (c.loadCases == 2) run.Type("0\r0\rN");
    run.Run();
    EXPECT_EQ(run.terminal.keysLeft(), 0U);
    EXPECT_EQ(ReadBack(run, "F.QDX").loadCaseCount(), c.loadCases) << "key " << static_cast<int>(c.key[0]);
  }
}

// A load typed with the decimal comma is never taken as 15: the prompt reads a
// comma as the separator of a second value, which a load has not, and asks again.
TEST(LoadCases, ALoadTypedWithADecimalCommaIsAskedAgain) {
  WizardRun run;
  run.Type("F\r\r0\r0\r0\r0\r1\r1\r0\r");  // the empty frame; one nodal load
  run.Type("1\r");
  run.Type("1,5\r");
  const std::size_t again = run.Type("1.5\r");
  run.Type("0\r0\rN");
  run.Run();
  EXPECT_EQ(run.terminal.keysLeft(), 0U);
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(again), "Ricominciare da capo"));
  EXPECT_EQ(run.File("F.QDX"),
            "\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\n 1.5 \r\n 0 \r\n 0 \r\n");
}

TEST(FramePart, AnExistingFileIsNeverOverwritten) {
  ScopedTempDir directory;
  WriteFileBytes(directory.path() / "A.QDX", "vecchio");
  EXPECT_THROW(wizard::WriteFramePart("A.QDX", wizard::NewFrame{}), FatalError);
  EXPECT_EQ(ReadFileBytes(directory.path() / "A.QDX"), "vecchio");
}

}  // namespace
