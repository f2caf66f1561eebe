// Keys that arrive together (a paste) are all taken before the screen is
// presented again: the field ends with the same value and the same screen as
// when the same keys are typed one at a time, and only a few frames are sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "console/scripted_terminal.h"
#include "field/input_field.h"

namespace {

constexpr int kPastedKeys = 3000;

// A long stretch of editing keys: letters and blanks, with erasures and moves
// scattered among them, so that the value keeps changing to the end.
std::vector<std::string> EditingKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kPastedKeys; ++i) {
    if (i % 7 == 3) {
      keys.push_back(kBackspaceKey);
    } else if (i % 11 == 5) {
      keys.push_back(kLeftKey);
    } else if (i % 13 == 0) {
      keys.push_back(kRightKey);
    } else if (i % 17 == 2) {
      keys.push_back(kDeleteKey);
    } else {
      keys.emplace_back(1, i % 9 == 4 ? ' ' : static_cast<char>('a' + i % 26));
    }
  }
  return keys;
}

struct FieldRun {
  std::string value;
  Frame beforeEnter;  // the screen in front of the user when Enter is typed
  Frame after;
  std::size_t framesPresented = 0;
};

// The heading field of an edit, given `keys`, then Enter typed on its own.
FieldRun RunField(bool pasted) {
  ScriptedTerminal terminal;
  if (pasted) {
    terminal.Paste(EditingKeys());
  } else {
    terminal.Keys(EditingKeys());
  }
  terminal.Keys({kEnterKey});
  Console console(terminal);
  console.SetColours(0, 3);
  console.ClearScreen();
  console.SetCursor(12, 3);
  console.PrintLine(Cp437("INTESTAZIONE"));
  FieldRun run;
  run.value = "Telaio a due piani";
  std::string exitKey;
  InputField(console, 12, 17, 60, run.value, "a1s", "0708", exitKey, BlankRule::admitted);
  EXPECT_EQ(exitKey, kEnterKey);
  run.beforeEnter = terminal.framesAtKey().back();
  run.framesPresented = terminal.frames().size();
  console.Present();
  run.after = terminal.lastFrame();
  return run;
}

bool SameScreen(const Frame& a, const Frame& b) {
  return a.cells == b.cells && a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn &&
         a.cursorMarkVisible == b.cursorMarkVisible;
}

TEST(PastedKeysTest, APasteGivesTheValueAndScreenOfTheSameKeysTypedInFewFrames) {
  const FieldRun typed = RunField(false);
  const FieldRun pasted = RunField(true);
  ASSERT_FALSE(typed.value.empty());
  EXPECT_NE(typed.value, "Telaio a due piani") << "the keys changed the value";
  EXPECT_EQ(pasted.value, typed.value);
  EXPECT_TRUE(SameScreen(pasted.beforeEnter, typed.beforeEnter)) << "the screen after the paste";
  EXPECT_TRUE(SameScreen(pasted.after, typed.after)) << "the screen after the field";
  // Typed: a frame before every key. Pasted: the field as it opens, and the
  // field once the whole paste is taken.
  EXPECT_EQ(typed.framesPresented, static_cast<std::size_t>(kPastedKeys) + 1);
  EXPECT_EQ(pasted.framesPresented, 2u);
}

// A key typed after a paste waits for the screen of the whole paste.
TEST(PastedKeysTest, TheScreenIsPresentedBeforeTheProgramWaitsForTheNextKey) {
  ScriptedTerminal terminal;
  terminal.Paste({"a", "b", "c"}).Type("d");
  Console console(terminal);
  EXPECT_FALSE(console.ReadKey().empty());  // the first key of the paste: a frame before it
  console.PrintText("a");
  EXPECT_EQ(console.ReadKey(), "b");
  console.PrintText("b");
  EXPECT_EQ(console.ReadKey(), "c");
  console.PrintText("c");
  EXPECT_EQ(terminal.frames().size(), 1u) << "no frame while pasted keys wait";
  EXPECT_EQ(console.ReadKey(), "d");
  ASSERT_EQ(terminal.frames().size(), 2u);
  EXPECT_EQ(terminal.frames().back().at(1, 1).character, 'a');
  EXPECT_EQ(terminal.frames().back().at(1, 3).character, 'c');
}

}  // namespace
