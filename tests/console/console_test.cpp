// The rules of the screen: line end, scrolling, the line-fit rule, column 81,
// colours and attributes, range checks, CenterText and WaitKey.
#include "console/console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "console/keys.h"
#include "console/scripted_terminal.h"
#include "console/toolkit.h"
#include "support/screen_text.h"

namespace {

// The console keeps working on the terminal it is given, so the terminal is declared first:
// members are built in order of declaration and destroyed in reverse.
class ConsoleTest : public ::testing::Test {
 protected:
  // Every row holds its own letter, so that scrolling can be followed.
  void FillRowsWithLetters() {
    // Each text fills its row exactly and leaves the line end pending, which the next SetCursor
    // drops. So even row 25 is filled without scrolling, and the rows hold 'A' to 'Y'.
    for (int row = 1; row <= kScreenRows; ++row) {
      console.SetCursor(row, 1);
      console.PrintText(std::string(kScreenColumns, static_cast<char>('A' + row - 1)));
    }
  }
  std::string Row(int row) { return RowText(console.frame(), row); }

  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(ConsoleTest, EightyCharactersAndALineEndLeaveNoEmptyRow) {
  console.SetCursor(5, 1);
  // The 80th character leaves the cursor at column 81, and the line end of PrintLine uses up that
  // pending step. Wrapping at once would leave row 6 empty and the cursor on row 7.
  console.PrintLine(std::string(80, 'x'));
  EXPECT_EQ(Row(5), std::string(80, 'x'));
  EXPECT_EQ(console.row(), 6);
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(Row(6), std::string(80, ' '));
}

TEST_F(ConsoleTest, TextThatDoesNotFitMovesToTheNextRowFirst) {
  // Ten characters from column 75 would end at column 84, so the whole text moves down and columns
  // 75 to 80 stay blank.
  console.SetCursor(7, 75);
  console.PrintText("0123456789");
  EXPECT_EQ(CellsText(console.frame(), 7, 75, 6), "      ");
  EXPECT_EQ(CellsText(console.frame(), 8, 1, 10), "0123456789");
  EXPECT_EQ(console.row(), 8);
  EXPECT_EQ(console.column(), 11);
}

TEST_F(ConsoleTest, TextThatJustFitsLeavesColumn81AndTheNextCharacterGoesOn) {
  // 71 + 10 - 1 = 80, so the text fits to the last cell. The row changes only when a further
  // character is printed.
  console.SetCursor(7, 71);
  console.PrintText("0123456789");
  EXPECT_EQ(CellsText(console.frame(), 7, 71, 10), "0123456789");
  EXPECT_EQ(console.row(), 7);
  EXPECT_EQ(console.column(), 81);
  console.Present();
  EXPECT_EQ(terminal.lastFrame().cursorColumn, 80) << "a pending column 81 shows in column 80";

  console.PrintText("Z");
  EXPECT_EQ(CellsText(console.frame(), 8, 1, 1), "Z");
  EXPECT_EQ(console.row(), 8);
  EXPECT_EQ(console.column(), 2);
}

TEST_F(ConsoleTest, EmptyTextAtColumn81CausesNoLineEnd) {
  console.SetCursor(7, 80);
  console.PrintText("x");
  // Only a character to print makes the pending line end happen; an empty text has none, so the
  // cursor stays at column 81.
  console.PrintText("");
  EXPECT_EQ(console.row(), 7);
  EXPECT_EQ(console.column(), 81);
}

TEST_F(ConsoleTest, TextLongerThanARowStartsOnANewRowAndRunsOn) {
  console.SetCursor(3, 5);
  // 100 characters fit on no row, yet the move to a new row still comes first because the cursor
  // is not at column 1. Row 4 takes 80 and row 5 takes 20, which leaves the cursor at column 21.
  const std::string text = std::string(80, 'a') + std::string(20, 'b');
  console.PrintText(text);
  EXPECT_EQ(CellsText(console.frame(), 3, 5, 76), std::string(76, ' '));
  EXPECT_EQ(Row(4), std::string(80, 'a'));
  EXPECT_EQ(CellsText(console.frame(), 5, 1, 21), std::string(20, 'b') + " ");
  EXPECT_EQ(console.row(), 5);
  EXPECT_EQ(console.column(), 21);
}

TEST_F(ConsoleTest, TextLongerThanARowAtColumnOnePrintsInPlace) {
  console.SetCursor(3, 1);
  // From column 1 a move down would gain no room, so there is none: 80 characters stay on row 3
  // and 5 run on to row 4.
  console.PrintText(std::string(85, 'a'));
  EXPECT_EQ(Row(3), std::string(80, 'a'));
  EXPECT_EQ(CellsText(console.frame(), 4, 1, 6), "aaaaa ");
}

TEST_F(ConsoleTest, LineEndOnRow24Or25ScrollsRows1To24Only) {
  // The rows are filled again for each start, since the first pass has scrolled them. After one
  // scroll a row holds the letter of the row below it: row 1 has 'B' and row 23 has 'X'.
  for (const int startRow : {24, 25}) {
    SCOPED_TRACE(startRow);
    FillRowsWithLetters();
    console.SetColours(0, 3);
    console.SetCursor(startRow, 10);
    console.LineEnd();
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(Row(row), std::string(80, static_cast<char>('A' + row)));
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_EQ(console.frame().at(24, 1).background(), 3) << "the new row takes the current colours";
    EXPECT_EQ(Row(25), std::string(80, 'Y')) << "row 25 never scrolls";
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(console.column(), 1);
  }
}

TEST_F(ConsoleTest, LineEndBelowRow24MovesDownOnly) {
  FillRowsWithLetters();
  console.SetCursor(23, 40);
  console.LineEnd();
  EXPECT_EQ(console.row(), 24);
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(Row(1), std::string(80, 'A'));
}

TEST_F(ConsoleTest, WritingPastRow24ScrollsButRow25WrapsOntoRow24) {
  FillRowsWithLetters();
  // "1" fills the last cell and leaves column 81 pending. "2" then forces the line end, which
  // scrolls rows 1 to 24 and puts the cursor on row 24, not on a row below 25. The 'X' of row 24
  // ends on row 23, and row 25 keeps its text.
  console.SetCursor(25, 80);
  console.PrintText("1");
  console.PrintText("2");
  EXPECT_EQ(console.frame().at(25, 80).character, '1');
  EXPECT_EQ(CellsText(console.frame(), 24, 1, 2), "2 ");
  EXPECT_EQ(Row(23), std::string(80, 'X'));
  EXPECT_EQ(CellsText(console.frame(), 25, 1, 3), "YYY");
}

TEST_F(ConsoleTest, NumberIsFittedAsAWholeWithItsTrailingBlank) {
  console.SetCursor(2, 77);
  console.PrintNumber(100, false);  // " 100 " needs five cells, four are left
  EXPECT_EQ(CellsText(console.frame(), 2, 77, 4), "    ");
  EXPECT_EQ(CellsText(console.frame(), 3, 1, 5), " 100 ");
  EXPECT_EQ(console.column(), 6);

  // From column 76 the five cells of " 100 " end at column 80, so the number stays where it is.
  // One column further right, as above, its trailing blank alone makes it move.
  console.SetCursor(4, 76);
  console.PrintNumber(100, true);  // exactly fits
  EXPECT_EQ(CellsText(console.frame(), 4, 76, 5), " 100 ");
  EXPECT_EQ(console.row(), 5) << "the line end consumes the pending column 81";
  EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleTest, FormattedNumberIsNeverMovedAsAWhole) {
  console.SetCursor(2, 78);
  // The pattern gives four characters, "  5 ". Three fill columns 78 to 80 and the last blank runs
  // on to row 3, where PrintNumber would have moved the whole number.
  console.PrintUsing(" ## ", 5, false);
  EXPECT_EQ(CellsText(console.frame(), 2, 78, 3), "  5");
  EXPECT_EQ(CellsText(console.frame(), 3, 1, 1), " ");
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 2);

  console.SetCursor(6, 1);
  console.PrintUsing("#.###  ", 0.5, true);
  EXPECT_EQ(CellsText(console.frame(), 6, 1, 8), "0.500   ");
  EXPECT_EQ(console.row(), 7);
}

TEST_F(ConsoleTest, AttributeTakesBlinkFromForegroundAndBackgroundModulo8) {
  struct Case {
    int foreground, background;
    int shownForeground, shownBackground;
    bool blinking;
  };
  // A foreground from 16 up blinks and shows as itself less 16: 31 gives 15 and 16 gives 0. The
  // background drops its multiple of 8: 15 gives 7, 11 gives 3 and 8 gives 0.
  const Case cases[] = {
      {7, 8, 7, 0, false},  {31, 4, 15, 4, true},  {16, 15, 0, 7, true},
      {0, 3, 0, 3, false},  {15, 0, 15, 0, false}, {14, 11, 14, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foreground << " on " << c.background);
    console.SetColours(c.foreground, c.background);
    console.SetCursor(1, 1);
    console.PrintText("x");
    const Cell& cell = console.frame().at(1, 1);
    EXPECT_EQ(cell.foreground(), c.shownForeground);
    EXPECT_EQ(cell.background(), c.shownBackground);
    EXPECT_EQ(cell.blinking(), c.blinking);
  }
}

TEST_F(ConsoleTest, ItemsLeftOutKeepTheirValue) {
  console.SetColours(0, 3, 14);
  console.SetColours(4);
  EXPECT_EQ(console.foreground(), 4);
  EXPECT_EQ(console.background(), 3);
  EXPECT_EQ(console.border(), 14);
  console.SetColours(std::nullopt, 5);
  EXPECT_EQ(console.foreground(), 4);
  EXPECT_EQ(console.background(), 5);

  console.SetCursor(10, 20);
  // A row given alone leaves the column at 20, just as a colour left out above keeps its old
  // value.
  console.SetCursor(12);
  EXPECT_EQ(console.row(), 12);
  EXPECT_EQ(console.column(), 20);
}

TEST_F(ConsoleTest, ValuesOutOfRangeAreAnIllegalFunctionCall) {
  struct Case {
    const char* what;
    std::optional<int> foreground, background, border;
  };
  const Case colourCases[] = {
      {"foreground 32", 32, {}, {}}, {"foreground -1", -1, {}, {}}, {"background 16", {}, 16, {}},
      {"background -1", {}, -1, {}}, {"border 16", {}, {}, 16},     {"border -1", {}, {}, -1},
  };
  // Known colours to start from, so the checks after each refused call can show that background
  // and border were left as they were.
  console.SetColours(1, 2, 3);
  for (const Case& c : colourCases) {
    SCOPED_TRACE(c.what);
    try {
      // The foreground has to be given a value here, so cases that test another item pass 0, which
      // is in range and cannot cause the error itself.
      console.SetColours(c.foreground.value_or(0), c.background, c.border);
      ADD_FAILURE() << "accepted";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), "Chiamata di funzione non lecita");
    }
    EXPECT_EQ(console.background(), 2);
    EXPECT_EQ(console.border(), 3);
  }

  // Rows run from 1 to 25 and columns from 1 to 80. Column 81 comes about only by printing up to
  // the edge; SetCursor refuses it.
  const std::pair<int, int> positions[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, -1}};
  for (const auto& [row, column] : positions) {
    SCOPED_TRACE(testing::Message() << row << "," << column);
    EXPECT_THROW(console.SetCursor(row, column), FatalError);
  }
  // The highest values are still accepted, which guards against a limit set one too low.
  EXPECT_NO_THROW(console.SetCursor(25, 80));
  EXPECT_NO_THROW(console.SetColours(31, 15, 15));
}

TEST_F(ConsoleTest, ClearScreenUsesTheCurrentColoursEverywhereAndHomesTheCursor) {
  FillRowsWithLetters();
  console.SetColours(0, 3);
  console.SetCursor(17, 33);
  console.ClearScreen();
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
    // The background of every cell is compared, row 25 included: a clear takes in that row
    // although scrolling leaves it alone.
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(console.frame().at(row, column).background(), 3) << row << "," << column;
    }
  }
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
}

// A clear after a clear blanks every cell whatever came between, though it
// only has rows to blank where something was written.
struct BetweenClears {
  const char* name;
  // Runs between the two clears, starting from a blank screen in colours 0 on 3.
  std::function<void(Console&)> between;
  int foreground = 0;  // the colours of the second clear
  int background = 3;
};

void PrintTo(const BetweenClears& c, std::ostream* os) { *os << c.name; }

class SecondClearTest : public ::testing::TestWithParam<BetweenClears> {};

// The first clear gives the console a known blank screen, so the second is the one that may skip
// rows. Any way of writing that fails to note its rows leaves its text or its colours behind here.
TEST_P(SecondClearTest, BlanksEveryCellInItsColours) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.SetColours(0, 3);
  console.ClearScreen();
  GetParam().between(console);
  // Set after the step between, which may have changed the colours itself.
  console.SetColours(GetParam().foreground, GetParam().background);
  console.ClearScreen();
  // The background goes in the high four bits and the foreground in the low four: 0 on 3 gives
  // 0x30, and 14 on 1 gives 0x1E.
  const Cell blank{' ', static_cast<std::uint8_t>(GetParam().background << 4 | GetParam().foreground)};
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(console.frame().at(row, column), blank) << row << "," << column;
    }
  }
}

// Each case reaches the cells by another route. With nothing written but other colours set, the
// clear must still repaint every row, so it cannot go by writing alone.
INSTANTIATE_TEST_SUITE_P(
    WhatCameBetween, SecondClearTest,
    ::testing::Values(
        BetweenClears{"nothing", [](Console&) {}},
        BetweenClears{"nothing, then other colours", [](Console&) {}, 14, 1},
        BetweenClears{"a text in other colours",
                      [](Console& console) {
                        console.SetColours(14, 0);
                        PrintLineAt(console, 23, 3, "MENU");
                      }},
        BetweenClears{"the last cell of row 25", [](Console& console) { PrintTextAt(console, 25, 80, "x"); }},
        BetweenClears{"a text that runs on to the next row",
                      [](Console& console) {
                        // A pattern is not moved down as a whole, so this one starts on row 7 and
                        // ends on row 8; both rows need blanking.
                        console.SetCursor(7, 70);
                        console.PrintUsing("####################", 1, false);
                      }},
        BetweenClears{"rows scrolled up into rows not written on",
                      [](Console& console) {
                        PrintTextAt(console, 2, 5, "heading");
                        // Each line end on row 24 moves the rows up, so the text reaches rows that
                        // no print was aimed at. After 30 lines it fills rows 1 to 23 and the
                        // heading has gone off the top.
                        console.SetCursor(24, 1);
                        for (int line = 0; line < 30; ++line) console.PrintLine("scrolled");
                      }},
        BetweenClears{"a painting put off, then painted",
                      [](Console& console) {
                        // Row 12 is written only when Present runs the painting, and that must
                        // count as writing just as a direct print does.
                        console.DeferPainting([](Console& painting) { PrintLineAt(painting, 12, 1, "painted"); });
                        console.Present();
                      }},
        BetweenClears{"a clear in other colours with a text on it",
                      [](Console& console) {
                        console.SetColours(7, 0);
                        console.ClearScreen();
                        PrintTextAt(console, 9, 1, "on black");
                      }}));

TEST_F(ConsoleTest, CenterTextStartsAtHalfTheRoomRoundedToEven) {
  // The column is (80 - length) / 2 with halves rounded to the even number: length 1 gives 39.5
  // and so 40, length 3 gives 38.5 and so 38, length 5 gives 37.5 and so 38. Rounding halves up
  // would put length 3 at column 39.
  const std::pair<int, int> lengthToColumn[] = {{0, 40},  {1, 40}, {2, 39}, {3, 38}, {5, 38}, {7, 36},
                                                {12, 34}, {61, 10}, {63, 8}, {65, 8}, {73, 4}, {76, 2}, {78, 1}};
  console.SetColours(15, 4);
  for (const auto& [length, column] : lengthToColumn) {
    SCOPED_TRACE(length);
    // Wipes the previous text, which would otherwise still fill the cell checked to the left of a
    // shorter or later one.
    console.ClearScreen();
    const std::string text(static_cast<std::size_t>(length), 'm');
    CenterText(console, text, 9);
    EXPECT_EQ(console.row(), 9);
    EXPECT_EQ(console.column(), column + length) << "no line end";
    EXPECT_EQ(CellsText(console.frame(), 9, column, length), text);
    if (column > 1) {
      EXPECT_EQ(console.frame().at(9, column - 1).character, ' ');
    }
    EXPECT_EQ(console.foreground(), 15);
    EXPECT_EQ(console.background(), 4);
  }
}

TEST_F(ConsoleTest, CenterTextRoundsTheRowAndRefusesTextsTooLong) {
  // The row follows the same rule for halves: 12.5 goes down to 12 and 13.5 goes up to 14.
  CenterText(console, "ab", 12.5);
  EXPECT_EQ(console.row(), 12);
  CenterText(console, "ab", 13.5);
  EXPECT_EQ(console.row(), 14);
  // Length 79 gives 0.5, which rounds to 0, and longer texts give no more than that. Column 0 is
  // off the screen, so the call fails.
  for (const std::size_t length : {79u, 80u, 81u}) {
    EXPECT_THROW(CenterText(console, std::string(length, 'x'), 5), FatalError) << length;
  }
}

TEST_F(ConsoleTest, WaitKeyHandsBackWholeKeyTextsAndShowsTheScreenFirst) {
  terminal.Keys({kLeftKey, "a", FunctionKey(1)});
  console.SetCursor(3, 4);
  console.PrintText("ciao");
  const Frame before = console.frame();
  std::string key = "old";
  WaitKey(console, key);
  // Special keys are two characters, the first of them NUL. The length is given because a plain
  // literal would end at the NUL and compare as empty.
  EXPECT_EQ(key, std::string("\0K", 2));
  WaitKey(console, key);
  EXPECT_EQ(key, "a");
  WaitKey(console, key);
  EXPECT_EQ(key, std::string("\0;", 2));
  // The screen is shown before each key is waited for, so three keys leave three frames. The first
  // has the cursor at column 8, after the four letters printed from column 4.
  ASSERT_EQ(terminal.framesAtKey().size(), 3u);
  EXPECT_EQ(RowText(terminal.framesAtKey()[0], 3), RowText(before, 3));
  EXPECT_EQ(terminal.framesAtKey()[0].cursorColumn, 8);
  EXPECT_TRUE(console.frame().cells == before.cells) << "nothing is echoed";
}

TEST_F(ConsoleTest, PollKeyReturnsEmptyWhenNoKeyIsWaiting) {
  EXPECT_EQ(console.PollKey(), "");
  terminal.Keys({kDeleteKey});
  EXPECT_EQ(console.PollKey(), kDeleteKey);
}

TEST_F(ConsoleTest, CursorMarkAndBorderReachTheTerminal) {
  console.SetColours(std::nullopt, std::nullopt, 9);
  // The mark and the border belong to the frame and reach the terminal with the next Present, so
  // each change is followed by one.
  console.ShowCursorMark(true);
  console.Present();
  EXPECT_TRUE(terminal.lastFrame().cursorMarkVisible);
  EXPECT_EQ(terminal.lastFrame().border, 9);
  console.ShowCursorMark(false);
  console.Present();
  EXPECT_FALSE(terminal.lastFrame().cursorMarkVisible);
}

}  // namespace
