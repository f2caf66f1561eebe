// A painting put off until its cells are needed leaves the screen and the
// cursor exactly as painting at once would have, whatever comes after it; a
// ClearScreen before it is needed means it never runs.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "console/toolkit.h"
#include "support/screen_cells.h"

namespace {

// Some rows of a page: leaves the cursor after "beta", on row 6.
void PaintRows(Console& console) {
  console.SetCursor(5, 1);
  console.PrintLine("alpha");
  // "beta" takes columns 10 to 13, so the cursor ends at column 14. Cases that print without
  // setting both row and column depend on that place.
  console.SetCursor(6, 10);
  console.PrintText("beta");
}

struct FollowCase {
  const char* name;
  std::function<void(Console&)> after;  // what the program does once the rows are (to be) painted
  // Also the expected count of runs: 1 if something needs the cells, 0 if a clear comes first.
  bool paints;                          // whether the rows are ever painted
  std::function<void(Console&)> painting = PaintRows;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

// Everything the two ways of painting are compared by, apart from the count, which is checked for
// the deferred run only.
struct Outcome {
  Frame frame;
  int row;
  int column;
  int foreground;
  int background;
  int paintings = 0;
};

// Plays one case on a fresh console, with the painting run at once or put off, and otherwise takes
// the same steps. Two calls that differ only in the flag must therefore give the same outcome.
Outcome Follow(const FollowCase& c, bool deferred) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.SetColours(0, 3);
  console.ClearScreen();
  // Gives the painting a screen that is not blank, so cells it leaves alone or scrolls away can be
  // compared too.
  PrintLineAt(console, 2, 1, "heading");
  Outcome run;
  // The wrapper counts the runs. It holds the outcome by reference, so the count goes on rising
  // after the painting has been handed over.
  const auto paint = [&run, &c](Console& painting) {
    ++run.paintings;
    c.painting(painting);
  };
  if (deferred) {
    console.DeferPainting(paint);
  } else {
    paint(console);
  }
  c.after(console);
  // Makes a painting still pending run before the frame and the cursor are read.
  console.Present();
  run.frame = terminal.lastFrame();
  run.row = console.row();
  run.column = console.column();
  run.foreground = console.foreground();
  run.background = console.background();
  return run;
}

class DeferredPaintingTest : public ::testing::TestWithParam<FollowCase> {};

TEST_P(DeferredPaintingTest, LeavesTheScreenAsPaintingAtOnce) {
  const Outcome atOnce = Follow(GetParam(), false);
  const Outcome deferred = Follow(GetParam(), true);
  EXPECT_TRUE(SameScreen(deferred.frame, atOnce.frame));
  EXPECT_EQ(deferred.row, atOnce.row);
  EXPECT_EQ(deferred.column, atOnce.column);
  EXPECT_EQ(deferred.foreground, atOnce.foreground);
  EXPECT_EQ(deferred.background, atOnce.background);
  EXPECT_EQ(deferred.paintings, GetParam().paints ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    WhatFollows, DeferredPaintingTest,
    ::testing::Values(
        FollowCase{"nothing", [](Console&) {}, true},
        FollowCase{"a menu in other colours below the rows",
                   [](Console& console) {
                     // The painting ran, or was put off, under 0 on 3. If it took the colours in
                     // force when it finally runs, its rows would come out as 14 on 0.
                     console.SetColours(14, 0);
                     PrintLineAt(console, 23, 3, "MENU");
                   },
                   true},
        FollowCase{"a text over the painted cells",
                   [](Console& console) {
                     console.SetColours(4, 1);
                     // The later text must win although the painting may run after it: "over" from
                     // column 3 leaves "alover" on row 5, and the "x" replaces the 't' of "beta".
                     PrintTextAt(console, 5, 3, "over");
                     PrintTextAt(console, 6, 12, "x");
                   },
                   true},
        FollowCase{"a text from where the painting leaves the cursor",
                   [](Console& console) { console.PrintText("-next"); }, true},
        FollowCase{"a line end", [](Console& console) {
                     console.LineEnd();
                     console.PrintText("below");
                   },
                   true},
        FollowCase{"a new row only", [](Console& console) {
                     // The column is left out, so it is the 14 where the painting ends; the
                     // console has to find that out before it can print.
                     console.SetCursor(9);
                     console.PrintText("row 9");
                   },
                   true},
        FollowCase{"a new column only", [](Console& console) {
                     // Here the row is the missing half: the text belongs on row 6, where the
                     // painting leaves the cursor.
                     console.SetCursor(std::nullopt, 30);
                     console.PrintText("column 30");
                   },
                   true},
        FollowCase{"lines that scroll the rows up",
                   [](Console& console) {
                     console.SetColours(2, 5);
                     // This covers "beta" first, then two line ends on row 24 scroll the screen.
                     // The covering text ends on row 4 and "alpha" on row 3, so the painting must
                     // land as if it had been there before the scroll.
                     PrintLineAt(console, 6, 1, "covers beta's row before the scroll");
                     console.SetCursor(24, 1);
                     console.PrintLine("one");
                     console.PrintLine("two");
                     console.PrintText("three");
                   },
                   true},
        FollowCase{"a clear screen", [](Console& console) {
                     console.ClearScreen();
                     console.PrintText("cleared");
                   },
                   false},
        FollowCase{"colours set, then a clear screen in them",
                   [](Console& console) {
                     console.SetColours(1, 2);
                     // A text with its own row and column, on cells the painting has not been
                     // asked for, must not set it off: the clear that follows still finds it
                     // pending and drops it.
                     PrintLineAt(console, 23, 3, "MENU");
                     console.ClearScreen();
                   },
                   false},
        FollowCase{"a second painting", [](Console& console) {
                     console.SetColours(6, 0);
                     // Both paintings write on row 5, so they must run in the order given, each in
                     // its own colours: "second" covers "alpha" from its fourth letter. Only the
                     // first one is counted.
                     console.DeferPainting([](Console& painting) { PrintTextAt(painting, 5, 4, "second"); });
                   },
                   true},
        FollowCase{"a number in a pattern where the painting ends",
                   [](Console& console) { console.PrintUsing("##.#", 2.25, true); }, true},
        FollowCase{"a menu printed where a painting that scrolls leaves its rows",
                   [](Console& console) {
                     console.SetColours(14, 0);
                     PrintLineAt(console, 22, 3, "MENU");
                     PrintTextAt(console, 5, 1, "kept");
                   },
                   true,
                   [](Console& console) {
                     // The last two lines each scroll the screen, so "row five" ends on row 3 and
                     // "row 24 goes up" on row 22, under the menu. The menu itself must stay on
                     // row 22, since it was printed after the scrolling.
                     PrintLineAt(console, 5, 1, "row five");
                     PrintLineAt(console, 23, 1, "row 23 goes up");
                     console.PrintLine("row 24 goes up");
                     console.PrintLine("scrolled in");
                   }},
        // What a painting that scrolls carries up is what lay under the first
        // print on each cell, not under a later one.
        FollowCase{"two texts on the same cells where a painting that scrolls leaves its rows",
                   [](Console& console) {
                     PrintTextAt(console, 22, 3, "first");
                     console.SetColours(4, 1);
                     PrintTextAt(console, 22, 5, "again");
                   },
                   true,
                   [](Console& console) {
                     // Two scrolls carry what was on row 22 up to row 20. That must be the blank
                     // row from before "first" was printed, with neither text showing there.
                     PrintLineAt(console, 23, 1, "row 23 goes up");
                     console.PrintLine("row 24 goes up");
                     console.PrintLine("scrolled in");
                   }}));

TEST(DeferredPainting, APaintingThatSetsColoursIsRefusedWhenItRuns) {
  ScriptedTerminal terminal;
  Console console(terminal);
  // Handing the painting over raises nothing, since its content is unknown until it runs; the
  // error comes out of Present. It is a logic_error, a mistake in the calling code, not a
  // FatalError.
  console.DeferPainting([](Console& painting) { painting.SetColours(4); });
  EXPECT_THROW(console.Present(), std::logic_error);
}

}  // namespace
