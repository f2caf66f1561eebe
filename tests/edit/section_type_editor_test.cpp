/*
 * Drives the section type editor with scripted keys and checks the table, the change flag and the
 * form left on the screen. Keys must be queued before the editor is called, since it reads them
 * while it runs. The first key picks insert (1), change (2) or delete (3), the next ones give a
 * record number ended by Enter, and the rest fill the form. Tests that run several cases use a
 * fresh session and a copy of the table for each, so no case sees the keys or changes of another.
 */
#include "edit/section_type_editor.h"

#include <gtest/gtest.h>

#include "record_editor_test_support.h"

namespace {

class SectionTypeEditorTest : public ::testing::Test {
 protected:
  // Section 1 is a rectangle with two values and section 2 a generic one with three, so both kinds
  // of form can be reached by number.
  SectionTypeEditorTest() {
    sections.Append({"R", ".3", ".5", ""});
    sections.Append({"G", ".12", ".1", ".002"});
  }
  // Runs the editor once on the fixture's own table and session.
  void Edit() { SectionTypeEditor(run.console, sections, run.changeFlag); }
  void Finished() const { run.ExpectFinishedWithChange(); }

  RecordTable<Section> sections;
  EditorRun run;
};

TEST_F(SectionTypeEditorTest, EnterKeepsTheTableAfterIgnoredKeys) {
  // A full copy, so that the comparison covers the values and not only the count.
  const RecordTable<Section> before = sections;
  run.Keys(kKeysTheMenuIgnores);
  run.Type("\r");
  Edit();
  EXPECT_EQ(sections, before);
  // Leaving the menu with Enter is the one way out in these tests that does not set the flag.
  EXPECT_FALSE(run.changeFlag);
}

TEST_F(SectionTypeEditorTest, InsertingAGenericSectionAsksThreeValues) {
  run.Type("1");
  // The number names the section to insert behind; 0 puts the new one first, so the old section 1
  // becomes section 2.
  run.Type("0\r");
  // Type returns a position that ScreenBefore takes later to show the screen as it stood before
  // these keys were read.
  const std::size_t shape = run.Type("gG\r");  // a small g is refused
  const std::size_t values = run.Type(".2\r");
  run.Type(".15\r");
  run.Type(".001\r");
  Edit();
  ASSERT_EQ(sections.count(), 3);
  EXPECT_EQ(sections[1], (Section{"G", ".2", ".15", ".001"}));
  EXPECT_EQ(sections[2], (Section{"R", ".3", ".5", ""}));
  Finished();

  EXPECT_TRUE(ShowsFormText(run.ScreenBefore(shape), 11, 12, "Tipo di sezione (Rettangolare/Generica)"));
  EXPECT_EQ(CellsText(run.ScreenBefore(shape), 11, 53, 1), "_");
  const Frame& screen = run.console.frame();
  EXPECT_TRUE(ShowsLeftField(screen, 11, 53, 1));
  EXPECT_TRUE(ShowsFormText(screen, 13, 12, "Area sezione (m²)"));
  EXPECT_TRUE(ShowsFormText(screen, 15, 12, "Area sezione / fattore di taglio (m²)"));
  EXPECT_TRUE(ShowsFormText(screen, 17, 12, "Momento d' inerzia (m^4)"));
  // The three value fields are four cells wide and must have lost their cursor colours after the
  // last Enter.
  for (const int row : {13, 15, 17}) EXPECT_TRUE(ShowsLeftField(screen, row, 53, 4)) << row;
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(values), "Momento d' inerzia")) << "all labels come before the fields";
}

TEST_F(SectionTypeEditorTest, InsertingARectangleBehindTheLastAsksTwoValues) {
  run.Type("1");
  // The number of the last section is still allowed here, and the new one becomes section 3.
  run.Type("2\r");
  run.Type("R\r");
  run.Type(".4\r");
  run.Type(".6\r");
  Edit();
  ASSERT_EQ(sections.count(), 3);
  EXPECT_EQ(sections[3], (Section{"R", ".4", ".6", ""}));
  Finished();
  const Frame& screen = run.console.frame();
  EXPECT_TRUE(ShowsFormText(screen, 13, 12, "Base della sezione (m)"));
  EXPECT_TRUE(ShowsFormText(screen, 15, 12, "Altezza della sezione (m)"));
  EXPECT_FALSE(ScreenShows(screen, "Momento"));
  EXPECT_TRUE(ShowsLeftField(screen, 15, 53, 4));
  // A rectangle has no third value, so no field may be drawn on the row where the generic form has
  // one.
  EXPECT_FALSE(ShowsLeftField(screen, 17, 53, 4));
}

// Going from G to R drops the third value, going from R to G asks for it, and the first two are
// offered again so that Enter alone keeps them. Section 1 turned into G takes "\r\r9\r": two
// values kept, then 9 typed as the third.
TEST_F(SectionTypeEditorTest, ChangingTheShapeKeepsTheFirstTwoValues) {
  const struct {
    int section;
    std::vector<std::string> shapeKeys;
    std::string valueKeys;
    Section expected;
  } cases[] = {
      {2, {kDeleteKey, "R", "\r"}, "\r\r", {"R", ".12", ".1", ""}},
      {1, {kDeleteKey, "G", "\r"}, "\r\r9\r", {"G", ".3", ".5", "9"}},
      // An emptied shape is edited as a rectangle.
      {2, {kDeleteKey, "\r"}, "\r\r", {"", ".12", ".1", ""}},
      {2, {"\r"}, "\r\r\r", {"G", ".12", ".1", ".002"}},
  };
  // The flag must be set even in the last case, where nothing was altered.
  for (const auto& each : cases) {
    EditorRun local;
    // Copied anew because the fixture's table is the starting point of every case.
    RecordTable<Section> table = sections;
    local.Type("2");
    local.Type(std::to_string(each.section) + "\r");
    local.Keys(each.shapeKeys);
    local.Type(each.valueKeys);
    SectionTypeEditor(local.console, table, local.changeFlag);
    EXPECT_EQ(table[each.section], each.expected) << each.section << " to " << each.expected.shape;
    EXPECT_EQ(table.count(), 2);
    EXPECT_TRUE(local.changeFlag);
    EXPECT_EQ(local.terminal.keysLeft(), 0U);
  }
}

TEST_F(SectionTypeEditorTest, DeletingMovesTheLaterSectionsDown) {
  run.Type("3");
  const std::size_t number = run.Type("1\r");
  Edit();
  ASSERT_EQ(sections.count(), 1);
  // The former section 2 now answers to number 1.
  EXPECT_EQ(sections[1], (Section{"G", ".12", ".1", ".002"}));
  Finished();
  EXPECT_EQ(CellsText(run.ScreenBefore(number), 24, 1, 27), "   SEZIONE DA CANCELLARE?  ");

  EditorRun second;
  // Choice 3 and number 1 in one go. The table holds one section at this point, so this empties
  // it.
  second.Type("31\r");
  SectionTypeEditor(second.console, sections, second.changeFlag);
  EXPECT_EQ(sections.count(), 0);
}

// Unlike the other editors, a deletion of a section type (also one that
// names no section type) leaves the menu and the answered prompt standing.
TEST_F(SectionTypeEditorTest, DeletingLeavesTheMenuAndThePromptOnTheScreen) {
  // Number 1 names a section and is deleted; 3 names none in a table of two. Both must leave the
  // same screen.
  for (const std::string typed : {"1", "3"}) {
    EditorRun local;
    RecordTable<Section> table = sections;
    local.Type("3" + typed + "\r");
    SectionTypeEditor(local.console, table, local.changeFlag);
    const Frame& screen = local.console.frame();
    EXPECT_TRUE(CellsText(screen, 22, 3, 76).starts_with("  INVIO - Lascia")) << typed;
    // The line end of the answer on row 24 has scrolled both up by one row.
    EXPECT_EQ(CellsText(screen, 23, 1, 27), "   SEZIONE DA CANCELLARE? " + typed) << typed;
  }
}

// Each pair of menu choice and number must leave the table untouched and still set the flag, which
// is what makes the list start again. All keys are used up, so the editor returns after the
// refused number without asking a second time.
TEST_F(SectionTypeEditorTest, UnusableNumbersChangeNothingAndRestartTheList) {
  for (const auto& each : kUnusableForTwoRecords) {
    EditorRun local;
    RecordTable<Section> table = sections;
    local.Type(each.choice);
    local.Type(each.typed + "\r");
    SectionTypeEditor(local.console, table, local.changeFlag);
    EXPECT_EQ(table, sections) << each.choice << " " << each.typed;
    EXPECT_TRUE(local.changeFlag);
    EXPECT_EQ(local.terminal.keysLeft(), 0U);
  }
}

}  // namespace
