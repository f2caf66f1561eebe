// The keyboard prompt: the typed line, its items, and the redo of a wrong line.
#include "console/keyboard_input.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <variant>
#include <vector>

#include "console/keys.h"
#include "console/scripted_terminal.h"
#include "support/screen_text.h"

namespace {

using Expected = std::variant<float, std::string>;

// The variables of one prompt, made from a kind text: "N" a number, "T" a text.
// Numbers start at -99 and texts at "old", so that a change shows.
struct PromptVariables {
  // Each entry of variables points at an element of numbers or texts, so the order of the entries
  // follows the kind text while the values lie grouped by type. A copy of this struct would still
  // point into the vectors of the original.
  explicit PromptVariables(const std::string& kinds) {
    // Reserving room for every kind keeps both vectors from growing later; a reallocation would
    // leave the pointers already put in variables dangling.
    numbers.reserve(kinds.size());
    texts.reserve(kinds.size());
    for (const char kind : kinds) {
      if (kind == 'N') {
        numbers.push_back(-99);
        variables.emplace_back(&numbers.back());
      } else {
        texts.push_back("old");
        variables.emplace_back(&texts.back());
      }
    }
  }
  // Reads through the pointers in prompt order, so "TN" gives the text first and then the number.
  std::vector<Expected> Values() const {
    std::vector<Expected> values;
    for (const InputVariable& variable : variables) {
      // The variant is const here, so get_if gives a pointer to the stored float pointer, and the
      // value needs two dereferences.
      if (float* const* number = std::get_if<float*>(&variable)) {
        values.emplace_back(**number);
      } else {
        values.emplace_back(*std::get<std::string*>(variable));
      }
    }
    return values;
  }
  std::vector<float> numbers;
  std::vector<std::string> texts;
  std::vector<InputVariable> variables;
};

// Records the variables' values each time a key is read, to show that a wrong
// line changes none of them.
class WatchingTerminal : public ScriptedTerminal {
 public:
  // The snapshot is taken before the key is handed over, so a change caused by one key shows only
  // in the snapshot of the next. Whatever the last key causes is not recorded.
  std::string ReadKey() override {
    if (watched != nullptr) seen.push_back(watched->Values());
    return ScriptedTerminal::ReadKey();
  }
  // Not owned; while it is null nothing is recorded, so a test sets it once the variables exist.
  const PromptVariables* watched = nullptr;
  std::vector<std::vector<Expected>> seen;
};

struct ValidLine {
  const char* kinds;
  std::string typed;
  std::vector<Expected> stored;
};

// Names the case in test output.
void PrintTo(const ValidLine& c, std::ostream* os) { *os << c.kinds << " \"" << c.typed << '"'; }

class ValidLineTest : public testing::TestWithParam<ValidLine> {};

TEST_P(ValidLineTest, StoresTheItemsAtOnce) {
  const ValidLine& line = GetParam();
  ScriptedTerminal terminal;
  terminal.Type(line.typed + "\r");
  Console console(terminal);
  PromptVariables variables(line.kinds);
  KeyboardInput(console, "X", PromptForm::questionMark, variables.variables);
  EXPECT_EQ(variables.Values(), line.stored);
  // No key may be left over: the prompt has to read up to and including the carriage return.
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_FALSE(ScreenShows(terminal.lastFrame(), "Ricominciare")) << ScreenDump(terminal.lastFrame());
}

// Blanks inside a number are skipped, so "1 2" is 12, and an empty item gives 0 or an empty text.
// D marks an exponent as E does: "2.5d1" is 25. Quotes are dropped from a text, and an unclosed
// quote runs to the end of the line.
INSTANTIATE_TEST_SUITE_P(
    KeyboardInput, ValidLineTest,
    testing::Values(ValidLine{"N", "", {0.0f}}, ValidLine{"T", "", {std::string()}},
                    ValidLine{"N", "  12  ", {12.0f}}, ValidLine{"N", "1 2", {12.0f}},
                    ValidLine{"N", "1.5E2", {150.0f}}, ValidLine{"N", "-.5", {-0.5f}},
                    ValidLine{"N", "2.5d1", {25.0f}}, ValidLine{"N", "0.1", {0.1f}},
                    ValidLine{"NN", "3,4", {3.0f, 4.0f}}, ValidLine{"NN", " 3 , 4 ", {3.0f, 4.0f}},
                    ValidLine{"NN", ",4", {0.0f, 4.0f}}, ValidLine{"NN", "3,", {3.0f, 0.0f}},
                    ValidLine{"T", "T", {std::string("T")}}, ValidLine{"T", "  G  ", {std::string("G")}},
                    ValidLine{"T", "\"R\"", {std::string("R")}},
                    ValidLine{"T", "  \"AB\"  ", {std::string("AB")}},
                    ValidLine{"T", "\"\"", {std::string()}},
                    ValidLine{"T", "\"open", {std::string("open")}},
                    ValidLine{"NT", "5,S", {5.0f, std::string("S")}},
                    ValidLine{"TN", "pippo.qdx , 7", {std::string("pippo.qdx"), 7.0f}},
                    ValidLine{"TT", "\"a\",b", {std::string("a"), std::string("b")}}));

struct WrongLine {
  const char* kinds;
  std::string typed;
  // True when a number is well formed but too large for a single, which puts an extra message row
  // on the screen.
  bool overflow;
};

// Names the case in test output.
void PrintTo(const WrongLine& c, std::ostream* os) { *os << c.kinds << " \"" << c.typed << '"'; }

class WrongLineTest : public testing::TestWithParam<WrongLine> {};

// The wrong line is answered and asked again; the next, valid line is stored.
TEST_P(WrongLineTest, AsksAgainWithoutChangingAnyVariable) {
  const WrongLine& line = GetParam();
  const std::string kinds = line.kinds;
  WatchingTerminal terminal;
  std::string retyped;
  std::vector<Expected> stored;
  // Builds a valid second line to match the kinds: "TN" gives the line "Z,7" and the stored values
  // "Z" and 7.
  for (const char kind : kinds) {
    retyped += retyped.empty() ? "" : ",";
    retyped += kind == 'N' ? "7" : "Z";
    stored.push_back(kind == 'N' ? Expected(7.0f) : Expected(std::string("Z")));
  }
  terminal.Type(line.typed + "\r" + retyped + "\r");
  Console console(terminal);
  PromptVariables variables(kinds);
  // Taken before any key is read, this is the state that every later snapshot is held against.
  const std::vector<Expected> before = variables.Values();
  terminal.watched = &variables;
  KeyboardInput(console, "X", PromptForm::questionMark, variables.variables);

  EXPECT_EQ(variables.Values(), stored);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  // The snapshots also cover the typing of the valid line, so its values too may be stored only
  // after its closing carriage return has been read.
  for (const auto& seen : terminal.seen) ASSERT_EQ(seen, before);
  const Frame& screen = terminal.lastFrame();
  EXPECT_EQ(RowText(screen, 1).substr(0, 3 + line.typed.size()), "X? " + line.typed);
  // Row 1 holds the prompt with the wrong line and row 2 stays blank. The redo message stands on
  // row 3, or on row 4 when "Overflow" takes row 3, and the new prompt follows one row below it.
  const int redoRow = line.overflow ? 4 : 3;
  if (line.overflow) {
    EXPECT_EQ(RowText(screen, 3).substr(0, 9), "Overflow ");
  }
  EXPECT_EQ(RowText(screen, 2), std::string(80, ' '));
  EXPECT_EQ(RowText(screen, redoRow).substr(0, 21), "Ricominciare da capo ") << ScreenDump(screen);
  EXPECT_EQ(RowText(screen, redoRow + 1).substr(0, 3 + retyped.size()), "X? " + retyped);
}

// The number of items must match the number of variables: an empty line is one item, good for "N"
// but wrong for "NN". In "3,1D40" the first item is valid, yet it must not be stored when the
// second overflows.
INSTANTIATE_TEST_SUITE_P(
    KeyboardInput, WrongLineTest,
    testing::Values(WrongLine{"N", "abc", false}, WrongLine{"N", "5x", false}, WrongLine{"N", "5,6", false},
                    WrongLine{"NN", "5", false}, WrongLine{"NN", "3,4,5", false},
                    WrongLine{"NN", "", false}, WrongLine{"T", "T,S", false},
                    WrongLine{"T", "\"A\"x", false}, WrongLine{"TN", "\"A\" 3", false},
                    // A value holding a comma or a blank could not be carried by the file.
                    WrongLine{"T", "\"A,B\"", false}, WrongLine{"T", "A B", false},
                    WrongLine{"T", "\" A\"", false},
                    WrongLine{"N", "1E39", true}, WrongLine{"N", "-4E38", true},
                    WrongLine{"NN", "3,1D40", true}));

// The terminal is declared before the console because members are built in that order and the
// console is constructed from it.
class KeyboardInputTest : public testing::Test {
 protected:
  ScriptedTerminal terminal;
  Console console{terminal};
  float number = -1;
  std::string text;
};

TEST_F(KeyboardInputTest, PromptAndEchoStandAtTheCursorWithTheCursorMarkShown) {
  console.SetColours(0, 3);
  console.SetCursor(5, 3);
  terminal.Type("12\r");
  KeyboardInput(console, "Numero", PromptForm::questionMark, {&number});
  EXPECT_EQ(number, 12.0f);

  // Frame 0 is what stands on the screen when the first key is awaited. "Numero? " fills columns 3
  // to 10, so the cursor waits at column 11.
  const Frame& waiting = terminal.framesAtKey()[0];
  EXPECT_TRUE(waiting.cursorMarkVisible);
  EXPECT_EQ(waiting.cursorRow, 5);
  EXPECT_EQ(waiting.cursorColumn, 11);
  // Frame 2 follows the keys 1 and 2 and precedes the carriage return.
  EXPECT_EQ(CellsText(terminal.framesAtKey()[2], 5, 1, 13), "  Numero? 12 ");
  EXPECT_EQ(terminal.framesAtKey()[2].at(5, 11).background(), 3) << "echoed in the current colours";

  EXPECT_EQ(console.row(), 6);
  EXPECT_EQ(console.column(), 1);
  // A new frame has to be presented before lastFrame can show that the cursor mark is gone after
  // the prompt.
  console.Present();
  EXPECT_FALSE(terminal.lastFrame().cursorMarkVisible);
}

TEST_F(KeyboardInputTest, PlainFormPrintsNoQuestionMarkAndAnEmptyPromptNothing) {
  console.SetCursor(2, 1);
  terminal.Type("T\r").Type("S\r");
  KeyboardInput(console, "Tutto o Schemi (T/S) ", PromptForm::plain, {&text});
  EXPECT_EQ(text, "T");
  EXPECT_EQ(RowText(terminal.lastFrame(), 2).substr(0, 23), "Tutto o Schemi (T/S) T ");
  // The first prompt left the cursor at the start of row 3, so with an empty prompt the echo
  // begins in column 1.
  KeyboardInput(console, "", PromptForm::plain, {&text});
  EXPECT_EQ(text, "S");
  EXPECT_EQ(RowText(terminal.lastFrame(), 3).substr(0, 2), "S ");
}

TEST_F(KeyboardInputTest, PromptRunsOnAtColumn81InsteadOfMovingAsAWhole) {
  console.SetCursor(4, 75);
  terminal.Type("9\r");
  KeyboardInput(console, "Numero", PromptForm::questionMark, {&number});
  // The six letters fill columns 75 to 80 exactly, and the question mark goes on in column 1 of
  // the next row.
  EXPECT_EQ(CellsText(terminal.lastFrame(), 4, 75, 6), "Numero");
  EXPECT_EQ(CellsText(terminal.lastFrame(), 5, 1, 4), "? 9 ");
  EXPECT_EQ(console.row(), 6);
}

TEST_F(KeyboardInputTest, BackspaceRemovesTheLastCharacterAlsoFromTheScreen) {
  console.SetCursor(3, 1);
  terminal.Type("15").Keys({kBackspaceKey}).Type("2\r");
  KeyboardInput(console, "N", PromptForm::questionMark, {&number});
  EXPECT_EQ(number, 12.0f);
  // Frame 3 lies after the backspace and before the 2: the 5 in column 5 is blanked and the cursor
  // is back on that column.
  EXPECT_EQ(CellsText(terminal.framesAtKey()[3], 3, 1, 6), "N? 1  ");
  EXPECT_EQ(terminal.framesAtKey()[3].cursorColumn, 5);
  EXPECT_EQ(RowText(terminal.lastFrame(), 3).substr(0, 6), "N? 12 ");
}

TEST_F(KeyboardInputTest, BackspaceOnAnEmptyLineLeavesThePromptAlone) {
  console.SetCursor(3, 1);
  terminal.Keys({kBackspaceKey, kBackspaceKey}).Type("3\r");
  KeyboardInput(console, "N", PromptForm::questionMark, {&number});
  EXPECT_EQ(number, 3.0f);
  EXPECT_EQ(RowText(terminal.lastFrame(), 3).substr(0, 5), "N? 3 ");
}

// The echo wraps from column 80 onto the next row; on rows 24 and 25 that
// scrolls rows 1 to 24 (row 25 stays where it is).
TEST(KeyboardInputEchoTest, BackspaceReachesBackAcrossTheRowBoundary) {
  // promptRow is where the prompt is placed; firstRow and secondRow are where the two parts of the
  // line stand once the wrap has scrolled. From row 24 the first part moves up to 23, while from
  // row 25 it stays and the rest goes on in row 24.
  struct Case {
    int promptRow, firstRow, secondRow;
  };
  for (const Case& c : {Case{3, 3, 4}, Case{24, 23, 24}, Case{25, 25, 24}}) {
    SCOPED_TRACE(c.promptRow);
    ScriptedTerminal terminal;
    Console console(terminal);
    std::string text;
    console.SetCursor(c.promptRow, 75);
    terminal.Type("abcd").Keys({kBackspaceKey, kBackspaceKey}).Type("xy\r");
    KeyboardInput(console, "N", PromptForm::questionMark, {&text});
    EXPECT_EQ(text, "abxy");
    // "N? " takes columns 75 to 77 and abc columns 78 to 80, so d wraps. Frame 6, after four
    // letters and two backspaces, must show both d and c erased and the cursor back in column 80.
    const Frame& erased = terminal.framesAtKey()[6];
    EXPECT_EQ(CellsText(erased, c.firstRow, 75, 6), "N? ab ") << ScreenDump(erased);
    EXPECT_EQ(CellsText(erased, c.secondRow, 1, 1), " ");
    EXPECT_EQ(erased.cursorRow, c.firstRow);
    EXPECT_EQ(erased.cursorColumn, 80);
    EXPECT_EQ(CellsText(terminal.lastFrame(), c.firstRow, 75, 6), "N? abx");
    EXPECT_EQ(CellsText(terminal.lastFrame(), c.secondRow, 1, 2), "y ");
  }
}

TEST_F(KeyboardInputTest, ExtendedAndControlKeysAreNotPartOfTheLine) {
  console.SetCursor(3, 1);
  terminal.Keys({kLeftKey, "4", kEscKey, "\t", FunctionKey(1), kDeleteKey, "2", "\r"});
  KeyboardInput(console, "N", PromptForm::questionMark, {&number});
  EXPECT_EQ(number, 42.0f);
  EXPECT_EQ(RowText(terminal.lastFrame(), 3).substr(0, 6), "N? 42 ");
}

TEST_F(KeyboardInputTest, LineHoldsAtMost255Characters) {
  console.SetCursor(1, 1);
  // The five characters beyond the limit are dropped, but the carriage return behind them must
  // still end the line.
  terminal.Type(std::string(260, 'q') + "\r");
  KeyboardInput(console, "", PromptForm::plain, {&text});
  EXPECT_EQ(text, std::string(255, 'q'));
}

TEST_F(KeyboardInputTest, OnRow24EveryLineEndScrollsAndRow25StaysPut) {
  console.SetCursor(25, 1);
  console.PrintText("riga 25");
  console.SetCursor(22, 1);
  console.PrintText("sopra");
  console.SetCursor(24, 4);
  terminal.Type("abc\r7\r");
  KeyboardInput(console, "Numero", PromptForm::questionMark, {&number});
  EXPECT_EQ(number, 7.0f);
  const Frame& screen = console.frame();
  // Four line ends scroll the screen: the wrong line, the blank row, the redo message and the
  // valid line. So "sopra" moves from row 22 to 18 and the first prompt from 24 to 20.
  EXPECT_EQ(RowText(screen, 18).substr(0, 6), "sopra ");
  EXPECT_EQ(RowText(screen, 20).substr(0, 14), "   Numero? abc");
  EXPECT_EQ(RowText(screen, 21), std::string(80, ' '));
  EXPECT_EQ(RowText(screen, 22).substr(0, 21), "Ricominciare da capo ");
  // The repeated prompt begins in column 1, although the first one began in column 4.
  EXPECT_EQ(RowText(screen, 23).substr(0, 11), "Numero? 7  ");
  EXPECT_EQ(RowText(screen, 24), std::string(80, ' '));
  EXPECT_EQ(RowText(screen, 25).substr(0, 8), "riga 25 ");
  EXPECT_EQ(console.row(), 24);
}

}  // namespace
