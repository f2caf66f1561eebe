/*
 * Checks how the difference between two screens is reduced to little output. ChangedRuns gives the
 * runs of cells to redraw, while RowShifts finds text that only slid along its row, which a
 * terminal can move by deleting and inserting cells. ShiftedRow then predicts the row after such a
 * move, so that drawing can start from what the terminal really shows. Rows and columns count from
 * 1 throughout, and a shift's first and last columns are both inside it.
 */
#include "terminal/frame_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(FrameChanges, FirstFrameIsDrawnWhole) {
  const Frame frame;
  const std::vector<CellRun> runs = ChangedRuns(nullptr, frame);
  ASSERT_EQ(runs.size(), static_cast<size_t>(kScreenRows));
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(runs[row - 1], (CellRun{row, 1, kScreenColumns}));
}

TEST(FrameChanges, OnlyChangedCellsAreSent) {
  const Frame shown;
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to this plain function pointer.
    void (*change)(Frame&);
    std::vector<CellRun> runs;
  };
  const Case cases[] = {
      {"nothing changed", [](Frame&) {}, {}},
      {"cursor moved only", [](Frame& f) { f.cursorRow = 7; f.cursorMarkVisible = true; }, {}},
      {"one character", [](Frame& f) { f.at(10, 30).character = '1'; }, {{10, 30, 1}}},
      {"one attribute", [](Frame& f) { f.at(1, 1).attribute = 0x30; }, {{1, 1, 1}}},
      {"bottom right corner", [](Frame& f) { f.at(25, 80).character = 'x'; }, {{25, 80, 1}}},
      {"a word and a gap",
       [](Frame& f) {
         // Columns 5 to 8 make one run of 4; column 9 is unchanged and splits off column 10 as a
         // run of its own.
         for (int c = 5; c <= 8; ++c) f.at(3, c).character = 'a';
         f.at(3, 10).character = 'b';
       },
       {{3, 5, 4}, {3, 10, 1}}},
      {"runs stop at the row end",
       [](Frame& f) {
         // The two cells follow each other in reading order, yet a run belongs to a single row.
         f.at(4, 80).character = 'a';
         f.at(5, 1).character = 'b';
       },
       {{4, 80, 1}, {5, 1, 1}}},
  };
  for (const Case& c : cases) {
    Frame next = shown;
    c.change(next);
    EXPECT_EQ(ChangedRuns(&shown, next), c.runs) << c.what;
  }
}

// A field of 60 cells at row 12 from column 17, its text in one colour on
// the field's, a cursor cell in other colours, the row's rest in a third.
Frame WithField(const std::string& text, int cursorAt) {
  Frame frame;
  for (int column = 1; column <= kScreenColumns; ++column) frame.at(12, column) = {' ', 0x30};
  for (int i = 0; i < 60; ++i) {
    const char character = i < static_cast<int>(text.size()) ? text[i] : ' ';
    // The cursor is only a cell in other colours, so typing before the text moves its colours
    // along with the character under it, and both count as shifted.
    frame.at(12, 17 + i) = {static_cast<unsigned char>(character), static_cast<std::uint8_t>(i == cursorAt ? 0x07 : 0x78)};
  }
  return frame;
}

const std::string kText = "Telaio a due piani con traversi rigidi";

TEST(FrameChanges, TextShiftedAlongARowIsFound) {
  struct Case {
    const char* what;
    Frame shown;
    Frame next;
    std::vector<RowShift> shifts;
  };
  // The text has 38 characters and fills columns 17 to 54, so this is 55. One character typed in
  // front moves the text to 18 to 55, hence a shift over 17 to 55 by 1.
  const int end = 17 + static_cast<int>(kText.size());  // the column after the text
  const Case cases[] = {
      {"one character typed before the text", WithField(kText, 0), WithField("x" + kText, 1), {{12, 17, end, 1}}},
      {"two typed at once", WithField(kText, 0), WithField("xy" + kText, 2), {{12, 17, end + 1, 2}}},
      {"one typed inside it", WithField(kText, 6), WithField(kText.substr(0, 6) + "x" + kText.substr(6), 7),
       {{12, 23, end, 1}}},
      {"the character under the cursor deleted: the cursor cell is drawn", WithField(kText, 0),
       WithField(kText.substr(1), 0), {{12, 18, end - 1, -1}}},
      {"two erased before the cursor", WithField("xy" + kText, 2), WithField(kText, 0), {{12, 17, end + 1, -2}}},
      {"too short a text to be worth it", WithField("Telaio", 0), WithField("xTelaio", 1), {}},
      {"moved further than a few columns", WithField(kText, 0), WithField("abcdefgh" + kText, 8), {}},
      {"another text", WithField(kText, 0), WithField("Portale monocampata in c.a. - luce 6 m", 0), {}},
      {"nothing changed", WithField(kText, 0), WithField(kText, 0), {}},
  };
  // In the deletion case the new character at column 17 was at 18 in the field's colours and now
  // has the cursor's, so the cells differ and the shift starts at 18.
  for (const Case& c : cases) EXPECT_EQ(RowShifts(c.shown, c.next, 16, 4), c.shifts) << c.what;
}

TEST(FrameChanges, AnInsertionDeletesPastTheTextAndOpensAtItsStartADeletionTheOtherWayRound) {
  // Deleting two cells at 54 and inserting two at 17 cancel out beyond column 55, so the rest of
  // the row stays where it was. Columns 17 and 18 are the opened ones.
  const RowShift insertion{12, 17, 55, 2};
  EXPECT_EQ(insertion.closedAt(), 54);
  EXPECT_EQ(insertion.openedFrom(), 17);
  EXPECT_TRUE(insertion.opens(18));
  EXPECT_FALSE(insertion.opens(19));
  // One cell is deleted at 18, which pulls the text left, and one is inserted at 54 to hold the
  // rest of the row in place.
  const RowShift deletion{12, 18, 54, -1};
  EXPECT_EQ(deletion.closedAt(), 18);
  EXPECT_EQ(deletion.openedFrom(), 54);
  EXPECT_TRUE(deletion.opens(54));
  EXPECT_FALSE(deletion.opens(53));
}

TEST(FrameChanges, AShiftedRowIsTheNextRowFromTheMoveOnButForTheOpenedCells) {
  // No cell of row 12 in these frames has this character or attribute, so an opened cell cannot
  // pass for a moved one.
  const Cell opened{'?', 0x00};
  const std::pair<Frame, Frame> changes[] = {
      {WithField(kText, 0), WithField("x" + kText, 1)},
      {WithField(kText, 0), WithField("xyz" + kText, 3)},
      {WithField(kText, 0), WithField(kText.substr(1), 0)},
      {WithField("xy" + kText, 2), WithField(kText, 0)},
  };
  for (const auto& [shown, next] : changes) {
    const std::vector<RowShift> shifts = RowShifts(shown, next, 16, 4);
    // Stops here if no shift was found, since front() needs an element.
    ASSERT_EQ(shifts.size(), 1u);
    const RowShift& shift = shifts.front();
    const std::array<Cell, kScreenColumns> moved = ShiftedRow(shown, shift, opened);
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Changed cells before the move are left for curses to draw.
      const Cell& expected = column < shift.first  ? shown.at(12, column)
                             : shift.opens(column) ? opened
                                                   : next.at(12, column);
      // For the deletion, column 17 lies before the move and must still hold the old 'T', not the
      // new 'e'.
      EXPECT_EQ(moved[column - 1], expected) << "by " << shift.by << ", column " << column;
    }
  }
}

}  // namespace
