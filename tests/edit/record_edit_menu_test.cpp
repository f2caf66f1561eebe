/*
 * Checks the three building blocks the table editors share: the menu that returns a choice, the
 * prompt that returns a record number, and the field that edits a number in place. Each call reads
 * queued keys from a fresh run, so index 0 in ScreenBefore is the screen just before the first
 * key. The calls also have to leave black on cyan as the console colours, because the menu draws
 * in others.
 */
#include "edit/record_edit_menu.h"

#include <gtest/gtest.h>

#include <optional>

#include "record_editor_test_support.h"

namespace {

TEST(RecordEditMenu, DrawsTheMenuOnRow23InYellowOnBlack) {
  EditorRun run;
  run.Type("\r");
  RecordEditMenu(run.console);
  const Frame& screen = run.ScreenBefore(0);
  // The 76 cells run from column 3 to 78, and the loop below checks the colours of that whole
  // band.
  EXPECT_EQ(CellsText(screen, 23, 3, 76),
            "  INVIO - Lascia così      1 - Inserisci      2 - Cambia      3 - Cancella  ");
  for (int column = 3; column <= 78; ++column) {
    EXPECT_EQ(screen.at(23, column).foreground(), 14) << column;
    EXPECT_EQ(screen.at(23, column).background(), 0) << column;
  }
  EXPECT_EQ(run.console.foreground(), 0);
  EXPECT_EQ(run.console.background(), 3);
}

TEST(RecordEditMenu, IgnoresEveryOtherKeyUntilAChoice) {
  const struct {
    std::string key;
    RecordEditChoice choice;
  } cases[] = {{"\r", RecordEditChoice::keep},
               {"1", RecordEditChoice::insert},
               {"2", RecordEditChoice::change},
               {"3", RecordEditChoice::remove}};
  for (const auto& each : cases) {
    EditorRun run;
    run.Keys(kKeysTheMenuIgnores);
    // The extra 2 behind each choice must stay unread; a menu that read on would swallow a key
    // meant for the record number.
    run.Keys({each.key, "2"});
    EXPECT_EQ(RecordEditMenu(run.console), each.choice) << each.key;
    EXPECT_EQ(run.terminal.keysLeft(), 1U) << "the menu stops at the first choice";
    EXPECT_EQ(RowText(run.console.frame(), 22), std::string(80, ' ')) << "ignored keys leave no sign";
  }
}

TEST(AskRecordNumber, GivesOnlyWholeNumbersInRange) {
  const struct {
    std::string typed;
    int lowest;
    int highest;
    // Empty means that the answer was refused. An empty text counts as 0, so it passes only where
    // the range includes 0; with the range 1 to 0, used for an empty table, even 1 is refused.
    std::optional<int> record;
  } cases[] = {
      {"3", 1, 5, 3},          {"5", 1, 5, 5},          {"1", 1, 5, 1},        {"0", 0, 5, 0},
      {"", 0, 5, 0},           {"  4  ", 1, 5, 4},      {"0", 1, 5, {}},       {"", 1, 5, {}},
      {"6", 1, 5, {}},         {"-1", 0, 5, {}},        {"2.5", 1, 5, {}},     {"0.5", 0, 5, {}},
      {"1.0000001", 1, 5, {}}, {"1E+30", 1, 5, {}},     {"1", 1, 0, {}},       {"0", 0, 0, 0},
      {"4E0", 1, 5, 4},        {"1", 1, 1, 1},
  };
  for (const auto& each : cases) {
    EditorRun run;
    run.Type(each.typed + "\r");
    EXPECT_EQ(AskRecordNumber(run.console, "NUMERO DEL NODO DA CAMBIARE", each.lowest, each.highest), each.record)
        << "typed \"" << each.typed << "\" for " << each.lowest << " to " << each.highest;
  }
}

TEST(AskRecordNumber, AsksAtRow24Column4WithAQuestionMark) {
  EditorRun run;
  run.Type("abc\r");  // not a number: asked again
  const std::size_t second = run.Type("2\r");
  EXPECT_EQ(AskRecordNumber(run.console, "NUMERO DEL CARICO DA CAMBIARE", 1, 3), 2);
  // The question starts in column 4, after three blanks, and the question mark is added to the
  // text passed in.
  EXPECT_EQ(CellsText(run.ScreenBefore(0), 24, 1, 36), "   NUMERO DEL CARICO DA CAMBIARE?   ");
  // A text that is no number is asked again within the same call, while a number outside the range
  // ends the call with an empty result.
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(second), "Ricominciare da capo"));
}

TEST(EditNumberField, AsksAgainForATextTooLargeForASingle) {
  EditorRun run;
  std::string text = "1E+38";
  // Typed in front of the first character: "91E+38" is too large.
  const std::size_t again = run.Type("9\r");
  // The field still holds the refused 91E+38; deleting the 9 brings back a value that fits.
  run.Keys({kDeleteKey, "\r"});
  const float number = EditNumberField(run.console, 11, 66, 8, text, "1s");
  EXPECT_EQ(number, 1E+38F);
  // The caller's text is edited in place and ends as the accepted text, beside the number
  // returned.
  EXPECT_EQ(text, "1E+38");
  EXPECT_EQ(run.terminal.keysLeft(), 0U);
  // Two keys after the 9 comes the Delete, so this is the field as it was offered again.
  EXPECT_EQ(CellsText(run.ScreenBefore(again + 2), 11, 66, 8), "91E+38  ");
  EXPECT_EQ(run.console.foreground(), 0);
  EXPECT_EQ(run.console.background(), 3);
}

TEST(EditNumberField, GivesZeroForAnEmptyText) {
  EditorRun run;
  run.Type("\r");
  std::string text;
  EXPECT_EQ(EditNumberField(run.console, 11, 65, 3, text, "1"), 0.0F);
}

}  // namespace
