/*
 * Runs the paged lists of nodes, members, sections, crossbeams and loads and checks what they
 * print. A test fills a table, describes it as a list and runs ReviewList with the list's editor
 * replaced by a recorder. The recorder copies the screen at each call, so the number of copies
 * tells how often the editor was offered and the copies show what stood on each page. A recorder
 * that returns without a change lets the list go on to its next page, while setting the change
 * flag sends it back to the first record. Expected rows are built from texts placed at screen
 * columns and compared cell by cell.
 */
#include "edit/review_list.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/scripted_terminal.h"
#include "support/screen_text.h"

namespace {

// The editor of a list replaced by one that keeps the screen it was offered on
// and, through `act`, may change the table and set changeFlag.
struct RecordingEditor {
  // One frame for each call of the editor, in call order; its size is therefore also the number of
  // calls.
  std::vector<Frame> screens;
  // May stay empty, in which case the editor returns without a change. `call` counts from 1.
  std::function<void(Console&, int call, bool& changeFlag)> act;

  // The installed function keeps a pointer to this recorder, so the recorder must stay alive and
  // in place while the list runs.
  void Install(ReviewListDescription& list) {
    list.callEditor = [this](Console& console, bool& changeFlag) {
      screens.push_back(console.frame());
      // The frame is stored first, so the size is already the number of this call: 1 on the first
      // page. It also means that a change made by `act` can't show in the frame of the same call.
      if (act) act(console, static_cast<int>(screens.size()), changeFlag);
    };
  }
};

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // A text of blanks alone has no first character to cut from; without this case substr would
  // throw on npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The record number printed at `column` of `row`, "" when the cells are blank.
std::string NumberAt(const Frame& frame, int row, int column) { return Trimmed(CellsText(frame, row, column, 4)); }

// Both end rows are included, and a row counts as blank whatever its colours are.
bool RowsBlank(const Frame& frame, int firstRow, int lastRow) {
  for (int row = firstRow; row <= lastRow; ++row) {
    if (!Trimmed(RowText(frame, row)).empty()) return false;
  }
  return true;
}

// The cells that texts placed at their columns make, `length` cells from column 1.
struct Placed {
  // Counted from 1, as on the screen.
  int column;
  std::string text;  // UTF-8, one cell per character
};
// Cells not covered by a text stay blank, and a later text overwrites an earlier one. For example
// {{5, " 1 "}, {15, "0"}} puts the 1 in column 6 and the 0 in column 15.
std::string Cells(const std::vector<Placed>& placed, int length) {
  std::u32string cells(static_cast<std::size_t>(length), U' ');
  for (const Placed& item : placed) {
    std::size_t cell = static_cast<std::size_t>(item.column - 1);
    for (std::size_t i = 0; i < item.text.size(); ++i) {
      const unsigned char byte = static_cast<unsigned char>(item.text[i]);
      // A continuation byte was already used together with its lead byte, so it must not take a
      // cell of its own.
      if ((byte & 0xC0) == 0x80) continue;  // only ASCII and two-byte characters here
      char32_t character = byte;
      // Joins five bits of the lead byte with six of the next one: "°" is C2 B0, so 2 << 6 | 0x30
      // gives 0xB0.
      if (byte >= 0xC0) character = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(item.text[i + 1]) & 0x3F);
      // The checked access makes a text that runs past `length` fail the test with an exception
      // instead of writing outside the string.
      cells.at(cell++) = character;
    }
  }
  std::string utf8;
  // Converts back to UTF-8 only after placing, because columns count characters while the bytes of
  // the result don't match cells one to one.
  for (const char32_t character : cells) utf8 += Utf8OfUnicode(character);
  return utf8;
}

RecordTable<Node> NumberedNodes(int count) {
  RecordTable<Node> nodes;
  // The abscissa carries the number the node was given here, so a test can still tell which node
  // it sees after a deletion has renumbered the table.
  for (int i = 1; i <= count; ++i) nodes.Append(Node{"x" + std::to_string(i), "2", "111", ""});
  return nodes;
}

class ReviewListTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  Console console{terminal};
  RecordingEditor editor;

  // The lists are expected to print in black on cyan, so those colours must be set before a list
  // starts.
  void SetUp() override { console.SetColours(0, 3); }
  // The list is taken by value: replacing its editor changes this copy and not the caller's
  // description.
  void Run(ReviewListDescription list) {
    editor.Install(list);
    ReviewList(console, list);
  }
};

TEST_F(ReviewListTest, NodeListPrintsHeadingAndEveryValueInItsColumn) {
  RecordTable<Node> nodes;
  nodes.Append(Node{"0", "-3.25", "111", ""});
  nodes.Append(Node{"12.5", "3", "C0C", "1000"});
  Run(NodeList(nodes));

  // Stops the test here when no screen was recorded, since the next line indexes the first one.
  ASSERT_EQ(editor.screens.size(), 1U);
  const Frame& screen = editor.screens[0];
  EXPECT_EQ(RowText(screen, 2), "   NODO    ASCISSA    ORDINATA    CODICE    COSTANTE ELASTICA                   ");
  EXPECT_EQ(Trimmed(RowText(screen, 3)), "n°       (m)        (m)        (xxx)     (kN/m) o (kN∙m)");
  EXPECT_EQ(CellsText(screen, 3, 1, 6), "    n°");
  // The number is printed with a blank on either side, so placing it at column 5 puts the digit in
  // column 6. The empty last value must leave its cells blank.
  EXPECT_EQ(RowText(screen, 5), Cells({{5, " 1 "}, {15, "0"}, {26, "-3.25"}, {37, "111"}}, 80));
  EXPECT_EQ(RowText(screen, 6), Cells({{5, " 2 "}, {15, "12.5"}, {26, "3"}, {37, "C0C"}, {51, "1000"}}, 80));
  EXPECT_EQ(screen.at(5, 5).background(), 3);
  EXPECT_EQ(screen.at(5, 5).foreground(), 0);
}

// Which record stands on each row of every page the editor is offered on.
struct PagingCase {
  int records;
  // One call for each full page and one more for what follows: records / 17 + 1, so 16 gives 1, 17
  // gives 2 and 35 gives 3.
  int editorCalls;
};

// Names the case in test output.
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.records << " records"; }

class NodePagingTest : public ReviewListTest, public ::testing::WithParamInterface<PagingCase> {};

// Checks the table rows of each page, not only the first and last, so a record skipped or printed
// twice at a page border shows up.
TEST_P(NodePagingTest, SeventeenRecordsAPageAndTheEditorAfterTheLast) {
  const PagingCase paging = GetParam();
  RecordTable<Node> nodes = NumberedNodes(paging.records);
  Run(NodeList(nodes));

  ASSERT_EQ(static_cast<int>(editor.screens.size()), paging.editorCalls);
  for (int page = 0; page < paging.editorCalls; ++page) {
    const Frame& screen = editor.screens[static_cast<std::size_t>(page)];
    EXPECT_EQ(CellsText(screen, 2, 1, 10), "   NODO   ") << "page " << page;
    for (int row = 5; row <= 21; ++row) {
      // Rows 5 to 21 hold the 17 records of a page. On page 0 row 5 is node 1 and row 21 is node
      // 17; on page 1 row 5 is node 17 + 5 - 4 = 18.
      const int node = page * 17 + row - 4;
      const std::string expected = node <= paging.records ? std::to_string(node) : "";
      EXPECT_EQ(NumberAt(screen, row, 5), expected) << "page " << page << " row " << row << "\n" << ScreenDump(screen);
      if (node <= paging.records) {
        EXPECT_EQ(Trimmed(CellsText(screen, row, 15, 10)), "x" + std::to_string(node));
      }
    }
    // The rows under the table must still be free when the editor is called.
    EXPECT_TRUE(RowsBlank(screen, 22, 25));
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, NodePagingTest,
                         ::testing::Values(PagingCase{0, 1}, PagingCase{1, 1}, PagingCase{16, 1},
                                           PagingCase{17, 2},  // the empty second page
                                           PagingCase{18, 2}, PagingCase{34, 3}, PagingCase{35, 3}));

TEST_F(ReviewListTest, AChangeOnTheSecondPageRestartsFromTheFirstRecord) {
  RecordTable<Node> nodes = NumberedNodes(18);
  editor.act = [&nodes](Console&, int call, bool& changeFlag) {
    // Acts on one call only; changing the table on every call would restart the list each time and
    // it would never end.
    if (call == 2) {
      // The later nodes move down by one, so the node with abscissa x2 becomes record 1 and x18
      // becomes record 17.
      nodes.Delete(1);
      changeFlag = true;
    }
  };
  Run(NodeList(nodes));

  // Page 1, page 2 (changed), then the 17 nodes left: page 1 and the empty page 2.
  ASSERT_EQ(editor.screens.size(), 4U);
  EXPECT_EQ(NumberAt(editor.screens[1], 5, 5), "18");
  EXPECT_EQ(CellsText(editor.screens[2], 2, 1, 10), "   NODO   ");
  EXPECT_EQ(NumberAt(editor.screens[2], 5, 5), "1");
  EXPECT_EQ(CellsText(editor.screens[2], 5, 15, 3), "x2 ");
  EXPECT_EQ(CellsText(editor.screens[2], 21, 15, 3), "x18");
  // The 17 nodes left fill the first page exactly, so the next page has its heading but no record.
  EXPECT_TRUE(RowsBlank(editor.screens[3], 4, 25));
}

TEST_F(ReviewListTest, TheListSetsItsColoursAgainAfterTheEditor) {
  RecordTable<Node> nodes = NumberedNodes(17);
  // Leaves other colours behind on both calls, so the second page and the end of the run each show
  // whether the list restores its own.
  editor.act = [](Console& console, int, bool&) { console.SetColours(7, 0); };  // like an input field
  Run(NodeList(nodes));

  ASSERT_EQ(editor.screens.size(), 2U);
  // No record stands on this page, so the cell shows the colour the page was cleared with.
  EXPECT_EQ(editor.screens[1].at(12, 40).background(), 3);
  EXPECT_EQ(editor.screens[1].at(2, 4).foreground(), 0);
  EXPECT_EQ(console.foreground(), 0);
  EXPECT_EQ(console.background(), 3);
}

TEST_F(ReviewListTest, MemberContinuationPagesStandOneColumnLeft) {
  RecordTable<Member> members;
  RecordTable<Section> sections;
  // Seventeen members fill the first page and push the next one onto a continuation page. They
  // carry no bedding values, which leaves the last two columns empty.
  for (int i = 1; i <= 17; ++i) members.Append(Member{"1", "2", "T", "1", "", ""});
  members.Append(Member{"17", "18", "W", "2", ".5", "5"});
  Run(MemberList(members, sections));

  ASSERT_EQ(editor.screens.size(), 2U);
  const Frame& first = editor.screens[0];
  EXPECT_EQ(Trimmed(RowText(first, 2)), "ASTA  1°ESTREMO  2°ESTREMO  TIPO  SEZIONE   SOTTOBASE   COST.DI SOTTOFONDO");
  EXPECT_EQ(CellsText(first, 2, 1, 6), "  ASTA");
  EXPECT_EQ(CellsText(first, 3, 1, 5), "   n°");
  EXPECT_EQ(CellsText(first, 3, 50, 3), "(m)");
  EXPECT_EQ(CellsText(first, 3, 65, 7), "(N/cm3)");
  // A "T" member: nothing at columns 50 and 66.
  EXPECT_EQ(RowText(first, 5), Cells({{4, " 1 "}, {13, "1"}, {24, "2"}, {32, "T"}, {40, "1"}}, 80));

  const Frame& second = editor.screens[1];
  // The heading starts in column 2 here, against column 3 on the first page.
  EXPECT_EQ(CellsText(second, 2, 1, 6), " ASTA ");
  EXPECT_EQ(CellsText(second, 3, 1, 5), "  n° ");
  // The unit moves from column 50 to 49, but the values below do not move with it: .5 is still
  // expected at column 50.
  EXPECT_EQ(CellsText(second, 3, 49, 3), "(m)");
  EXPECT_EQ(RowText(second, 5),
            Cells({{4, " 18 "}, {13, "17"}, {24, "18"}, {32, "W"}, {40, "2"}, {50, ".5"}, {66, "5"}}, 80));
  EXPECT_TRUE(RowsBlank(second, 6, 25));
}

TEST_F(ReviewListTest, SectionListLeavesAnEmptyThirdValueOut) {
  RecordTable<Section> sections;
  sections.Append(Section{"R", ".3", ".5", ""});
  sections.Append(Section{"G", ".12", ".1", ".0016"});
  // The two records differ in the third value: the first must leave column 64 onwards blank, the
  // second prints .0016 there.
  Run(SectionList(sections));

  ASSERT_EQ(editor.screens.size(), 1U);
  const Frame& screen = editor.screens[0];
  EXPECT_EQ(Trimmed(RowText(screen, 2)), "SEZIONE   TIPO    BASE (m)          ALTEZZA (m)");
  // The whole line is placed as one text, so each two-byte character takes one cell and the row is
  // filled up to 80 cells.
  EXPECT_EQ(RowText(screen, 3), Cells({{1, "    n°           [AREA (m²)]   [AREA/FAT.TAGLIO (m²)]   [MOM.D'INERZIA (m4)]"}}, 80));
  EXPECT_EQ(RowText(screen, 5), Cells({{5, " 1 "}, {13, "R"}, {22, ".3"}, {42, ".5"}}, 80));
  EXPECT_EQ(RowText(screen, 6), Cells({{5, " 2 "}, {13, "G"}, {22, ".12"}, {42, ".1"}, {64, ".0016"}}, 80));
}

TEST_F(ReviewListTest, CrossbeamNodesStandFourColumnsApart) {
  RecordTable<Crossbeam> crossbeams;
  crossbeams.Append(CrossbeamOf({3, 7, 12}));
  crossbeams.Append(Crossbeam{});  // an empty list shows its 0
  std::vector<float> nineteen;
  // Nineteen nodes need two screen rows, 15 on the first and 4 on the second.
  for (int node = 1; node <= 19; ++node) nineteen.push_back(static_cast<float>(node));
  crossbeams.Append(CrossbeamOf(nineteen));
  crossbeams.Append(CrossbeamOf({5}));
  Run(CrossbeamList(crossbeams));

  ASSERT_EQ(editor.screens.size(), 1U);
  const Frame& screen = editor.screens[0];
  EXPECT_EQ(Trimmed(RowText(screen, 2)), "TRAVERSO        NODI COLLEGATI DAL TRAVERSO INESTENSIBILE");
  EXPECT_EQ(CellsText(screen, 3, 1, 8), "     n° ");
  EXPECT_EQ(Trimmed(RowText(screen, 5)), "1            3   7   12");
  // The first node starts at column 19 with its leading blank and each next one four columns
  // further: 19, 23, 27. The 15th is therefore at 19 + 14 * 4 = 75.
  EXPECT_EQ(CellsText(screen, 5, 19, 12), " 3   7   12 ");
  EXPECT_EQ(CellsText(screen, 6, 6, 16), " 2            0 ");
  // Fifteen nodes a row (the 15th at column 75); the rest below, in the same columns.
  EXPECT_EQ(CellsText(screen, 7, 75, 4), " 15 ");
  EXPECT_EQ(CellsText(screen, 8, 19, 16), " 16  17  18  19 ");
  EXPECT_TRUE(Trimmed(CellsText(screen, 8, 1, 18)).empty());
  // Record 3 took rows 7 and 8, so record 4 must follow on row 9 and not on row 8.
  EXPECT_EQ(NumberAt(screen, 9, 6), "4");
}

// Eighteen crossbeams of one row each still fit on rows 5 to 22 and give a single screen. From 19
// on the list is cut into pages of 17, so 19 gives 2 screens and 35 gives 3.
TEST_F(ReviewListTest, CrossbeamListHasPagesOnlyWhenItDoesNotFitAboveTheMenu) {
  for (const int count : {18, 19, 35}) {
    RecordTable<Crossbeam> crossbeams;
    for (int i = 1; i <= count; ++i) crossbeams.Append(CrossbeamOf({static_cast<float>(i)}));
    // A recorder for each count, because the fixture's one would go on adding to the screens of
    // the count before.
    RecordingEditor recorder;
    ReviewListDescription list = CrossbeamList(crossbeams);
    recorder.Install(list);
    ReviewList(console, list);

    if (count == 18) {
      ASSERT_EQ(recorder.screens.size(), 1U);
      EXPECT_EQ(NumberAt(recorder.screens[0], 22, 6), "18");
    } else {
      ASSERT_EQ(recorder.screens.size(), static_cast<std::size_t>(count / 17 + 1)) << count;
      // Crossbeam i holds only node i, so column 19 shows the record's own number and proves that
      // row 21 is the 17th record.
      EXPECT_EQ(NumberAt(recorder.screens[0], 21, 19), "17");
      EXPECT_TRUE(RowsBlank(recorder.screens[0], 22, 25));
      EXPECT_EQ(NumberAt(recorder.screens[1], 5, 6), "18");
      EXPECT_EQ(CellsText(recorder.screens[1], 2, 1, 10), "  TRAVERSO");
    }
  }
}

TEST_F(ReviewListTest, NodalLoadListTitleHeadingsAndNumberPrintForm) {
  LoadTable loads(LoadKind::nodal);
  loads.Append({2, 10, 0, 0});
  // The values cover the print form of numbers: 0.5 loses its leading zero, a minus takes the
  // place of the leading blank, and 1.25 keeps its decimals.
  loads.Append({3, 0.5F, -20, 1.25F});
  int capacity = 2;
  Run(LoadList(loads, 2, capacity));

  ASSERT_EQ(editor.screens.size(), 1U);
  const Frame& screen = editor.screens[0];
  EXPECT_EQ(CellsText(screen, 2, 30, 21), " SCHEMA DI CARICO  2 ");
  EXPECT_EQ(screen.at(2, 30).foreground(), 14);
  EXPECT_EQ(screen.at(2, 30).background(), 0);
  EXPECT_EQ(screen.at(2, 50).foreground(), 14);
  // The title's own colours end with its 21st cell, 30 + 21 - 1 = 50; the next cell is on the
  // form's background again.
  EXPECT_EQ(screen.at(2, 51).background(), 3);
  EXPECT_EQ(CellsText(screen, 4, 1, 32), "   CARICHI CONCENTRATI SUI NODI ");
  EXPECT_EQ(screen.at(4, 4).foreground(), 4);
  EXPECT_EQ(screen.at(4, 4).background(), 3);
  EXPECT_EQ(screen.at(6, 4).foreground(), 0);
  EXPECT_EQ(Trimmed(RowText(screen, 6)), "CARICO    NODO     Fx        Fy        Mz");
  EXPECT_EQ(CellsText(screen, 7, 1, 46), "     n°              (kN)      (kN)     (kN∙m)");
  EXPECT_TRUE(RowsBlank(screen, 8, 8));
  EXPECT_EQ(RowText(screen, 9), Cells({{6, " 1 "}, {15, " 2 "}, {22, " 10 "}, {32, " 0 "}, {42, " 0 "}}, 80));
  EXPECT_EQ(RowText(screen, 10), Cells({{6, " 2 "}, {15, " 3 "}, {22, " .5 "}, {32, "-20 "}, {42, " 1.25 "}}, 80));
  // Printing and paging alone must leave the capacity handed in as it was.
  EXPECT_EQ(capacity, 2);
}

// The load headings reach further down, so the table starts on row 9 and rows 9 to 21 hold 13
// loads. The 14th goes to a second page.
TEST_F(ReviewListTest, MemberLoadListPagesOfThirteenWithTheTitleOnEveryPage) {
  LoadTable loads(LoadKind::member);
  for (int i = 1; i <= 14; ++i) loads.Append({static_cast<float>(i), 0, -5});
  int capacity = 14;
  Run(LoadList(loads, 1, capacity));

  ASSERT_EQ(editor.screens.size(), 2U);
  for (const Frame& screen : editor.screens) {
    EXPECT_EQ(CellsText(screen, 2, 30, 21), " SCHEMA DI CARICO  1 ");
    // Compares the first 33 bytes, which are also 33 cells because this text is plain ASCII.
    EXPECT_EQ(RowText(screen, 4).substr(0, 33), "   CARICHI DISTRIBUITI SULLE ASTE");
    EXPECT_EQ(CellsText(screen, 6, 1, 36), "   CARICO    ASTA     px        py  ");
    EXPECT_EQ(RowText(screen, 7), Cells({{1, "     n°             (kN/m)    (kN/m) "}}, 80));
  }
  EXPECT_EQ(NumberAt(editor.screens[0], 9, 6), "1");
  EXPECT_EQ(NumberAt(editor.screens[0], 21, 6), "13");
  EXPECT_EQ(RowText(editor.screens[0], 21), Cells({{6, " 13 "}, {15, " 13 "}, {22, " 0 "}, {32, "-5 "}}, 80));
  EXPECT_EQ(NumberAt(editor.screens[1], 9, 6), "14");
  EXPECT_TRUE(RowsBlank(editor.screens[1], 10, 25));
}

// Even with no record to print, the list must call its editor once, or a first load could not be
// entered from here.
TEST_F(ReviewListTest, ALoadListWithoutLoadsOffersTheEditorUnderItsHeadings) {
  LoadTable loads(LoadKind::nodal);
  int capacity = 0;
  Run(LoadList(loads, 3, capacity));

  ASSERT_EQ(editor.screens.size(), 1U);
  EXPECT_EQ(CellsText(editor.screens[0], 2, 30, 21), " SCHEMA DI CARICO  3 ");
  EXPECT_EQ(Trimmed(RowText(editor.screens[0], 6)), "CARICO    NODO     Fx        Fy        Mz");
  EXPECT_TRUE(RowsBlank(editor.screens[0], 8, 25));
}

}  // namespace
