/*
 * Drives MemberEditor, which needs the section table as well as the members because its form lists
 * the section types in a panel beside the fields. Keys are queued in the order the form asks: menu
 * digit, member number, both ends, type, section, and for type W also the foundation width and the
 * subgrade constant. The type thus decides how many answers a script must hold; one too many or
 * too few upsets the rest of the run. Members keep their answers as text, so the expected values
 * are strings.
 */
#include "edit/member_editor.h"

#include <gtest/gtest.h>

#include "record_editor_test_support.h"

namespace {

class MemberEditorTest : public ::testing::Test {
 protected:
  MemberEditorTest() {
    // One section has two values and the other three, so the panel has to show both layouts.
    sections.Append({"R", ".3", ".5", ""});
    sections.Append({"G", ".12", ".1", ".002"});
    // One member of each type: the T member has empty foundation fields, the W member has both
    // filled.
    members.Append({"1", "2", "T", "1", "", ""});
    members.Append({"2", "3", "W", "2", ".5", "4"});
  }
  void Edit() { MemberEditor(run.console, members, sections, run.changeFlag); }
  void Finished() const { run.ExpectFinishedWithChange(); }

  RecordTable<Section> sections;
  RecordTable<Member> members;
  EditorRun run;
};

// True only if all 30 cells of the panel row, columns 50 to 79, are white on red and the text
// matches exactly; the expected text must therefore be padded to 30 cells.
bool ShowsPanelText(const Frame& frame, int row, const std::string& text) {
  for (int column = 50; column <= 79; ++column) {
    if (frame.at(row, column).foreground() != 15 || frame.at(row, column).background() != 4) return false;
  }
  return CellsText(frame, row, 50, 30) == text;
}

TEST_F(MemberEditorTest, EnterKeepsTheTableAfterIgnoredKeys) {
  const RecordTable<Member> before = members;
  run.Keys(kKeysTheMenuIgnores);
  run.Type("\r");
  Edit();
  EXPECT_EQ(members, before);
  EXPECT_FALSE(run.changeFlag);
}

TEST_F(MemberEditorTest, InsertBehindZeroShowsTheFormWithTheSectionPanel) {
  run.Type("1");
  // Inserting behind 0 makes the new member number 1 and moves the two old ones to 2 and 3.
  run.Type("0\r");
  const std::size_t form = run.Type("3\r");
  run.Type("4\r");
  run.Type("T\r");
  run.Type("1\r");
  Edit();
  ASSERT_EQ(members.count(), 3);
  EXPECT_EQ(members[1], (Member{"3", "4", "T", "1", "", ""}));
  EXPECT_EQ(members[3], (Member{"2", "3", "W", "2", ".5", "4"})) << "a moved W member keeps its foundation";
  Finished();

  const Frame& screen = run.ScreenBefore(form);
  EXPECT_EQ(CellsText(screen, 3, 33, 8), " ASTA  1");
  EXPECT_EQ(screen.at(3, 33).foreground(), 14);
  EXPECT_EQ(screen.at(3, 33).background(), 0);
  EXPECT_TRUE(ShowsPanelText(screen, 5, "        TIPI DI SEZIONE       "));
  EXPECT_TRUE(ShowsPanelText(screen, 6, std::string(30, ' ')));
  EXPECT_TRUE(ShowsPanelText(screen, 7, "     (area rapporto inerzia)  "));
  EXPECT_TRUE(ShowsPanelText(screen, 8, "      base  altezza           "));
  // Two values for a section without value3, three for one with it.
  EXPECT_TRUE(ShowsPanelText(screen, 9, std::string(" 1 - ") + " 0.30   " + " 0.50            "));
  EXPECT_TRUE(ShowsPanelText(screen, 10, std::string(" 2 - ") + "0.120  " + " 0.100  " + " 0.002    "));
  EXPECT_TRUE(ShowsFormText(screen, 8, 2, "Primo estremo"));
  EXPECT_TRUE(ShowsFormText(screen, 10, 2, "Secondo estremo"));
  EXPECT_TRUE(ShowsFormText(screen, 12, 2, "Tipo di asta"));
  EXPECT_TRUE(ShowsFormText(screen, 13, 2, "(T = alla De Saint Venant)"));
  EXPECT_TRUE(ShowsFormText(screen, 14, 2, "(W = trave su suolo elastico alla Winkler)"));
  EXPECT_TRUE(ShowsFormText(screen, 16, 2, "Tipo di sezione"));

  const Frame& last = run.console.frame();
  EXPECT_TRUE(ShowsLeftField(last, 8, 19, 3));
  EXPECT_TRUE(ShowsLeftField(last, 10, 19, 3));
  EXPECT_TRUE(ShowsLeftField(last, 12, 19, 1));
  EXPECT_TRUE(ShowsLeftField(last, 16, 19, 3));
  EXPECT_FALSE(ScreenShows(last, "Larghezza")) << "a T member has no foundation";
}

TEST_F(MemberEditorTest, AppendingAWMemberAsksItsFoundationInTheLetterAndDigitMask) {
  run.Type("1");
  // Two is the last member, so the new one is appended as number 3.
  run.Type("2\r");
  run.Type("5\r6\r");
  // The small w is not taken, so the one-cell field is still free for the capital W.
  run.Type("wW\r");  // only the capital types
  run.Type("2\r");
  const std::size_t width = run.Type("1,5\r");   // the comma is the decimal point
  // Nine characters are typed into eight cells: the k becomes K and the final 8 is dropped, which
  // leaves K1234567.
  run.Type("k12345678\r");                        // a letter is typed as a capital; 8 cells
  Edit();
  ASSERT_EQ(members.count(), 3);
  EXPECT_EQ(members[3], (Member{"5", "6", "W", "2", "1.5", "K1234567"}));
  Finished();
  EXPECT_EQ(CellsText(run.ScreenBefore(width), 3, 33, 8), " ASTA  3") << "the header shows the new number";
  const Frame& screen = run.console.frame();
  EXPECT_TRUE(ShowsFormText(screen, 18, 2, "Larghezza della sottobase (m)"));
  EXPECT_TRUE(ShowsFormText(screen, 20, 2, "Costante di sottofondo (N/cm^3)"));
  EXPECT_TRUE(ShowsLeftField(screen, 18, 35, 6));
  EXPECT_TRUE(ShowsLeftField(screen, 20, 35, 8));
}

TEST_F(MemberEditorTest, ChangingTheTypeDecidesTheFoundation) {
  const struct {
    int member;
    std::string typeKey;
    std::string foundationKeys;
    Member expected;
  } cases[] = {
      {2, "T", "", {"2", "3", "T", "2", "", ""}},
      // The change mask admits the full stop, and the subgrade field is 6 cells.
      {1, "W", "0.5\r123456789\r", {"1", "2", "W", "1", "0.5", "123456"}},
  };
  for (const auto& each : cases) {
    EditorRun local;
    RecordTable<Member> table = members;
    local.Type("2");
    local.Type(std::to_string(each.member) + "\r");
    // Two Enters keep both ends. The index is that of the first, when the form already stands on
    // the screen with its header.
    const std::size_t header = local.Type("\r\r");
    // Delete removes the present letter first, since the field has a single cell and would have no
    // room for the new one.
    local.Keys({kDeleteKey, each.typeKey, "\r"});
    local.Type("\r");
    local.Type(each.foundationKeys);
    MemberEditor(local.console, table, sections, local.changeFlag);
    EXPECT_EQ(table[each.member], each.expected) << each.typeKey;
    EXPECT_EQ(table.count(), 2);
    EXPECT_TRUE(local.changeFlag);
    EXPECT_EQ(local.terminal.keysLeft(), 0U);
    EXPECT_EQ(CellsText(local.ScreenBefore(header), 3, 33, 8), " ASTA  " + std::to_string(each.member));
    // The foundation fields are drawn only for W. On a change the subgrade field has 6 cells,
    // against 8 for a new member.
    if (each.typeKey == "W") {
      EXPECT_TRUE(ShowsLeftField(local.console.frame(), 18, 35, 6));
      EXPECT_TRUE(ShowsLeftField(local.console.frame(), 20, 35, 6));
    }
  }
}

TEST_F(MemberEditorTest, ThePanelListsTheFirstFifteenSectionTypesWithoutScrolling) {
  // Sections 3 to 16 bring the total to 16, one more than the panel lists.
  for (int extra = 3; extra <= 16; ++extra) sections.Append({"G", "1", "2", "3"});
  run.Type("2");
  run.Type("1\r");
  // Four Enters keep both ends, the type and the section; member 1 is of type T, so nothing more
  // is asked.
  const std::size_t form = run.Type("\r\r\r\r");
  Edit();
  const Frame& screen = run.ScreenBefore(form);
  EXPECT_EQ(CellsText(screen, 3, 33, 8), " ASTA  1");
  EXPECT_TRUE(ShowsPanelText(screen, 5, "        TIPI DI SEZIONE       "));
  // Section n stands on row 8 + n, so the fifteenth is on row 23. The hyphen before 1.000 is the
  // separator behind the number, not a minus sign: a two-digit number pushes it right against the
  // value, which keeps its column.
  EXPECT_TRUE(ShowsPanelText(screen, 23, std::string(" 15 ") + "-1.000  " + " 2.000  " + " 3.000    "));
  EXPECT_FALSE(ScreenShows(screen, " 16 -"));
}

TEST_F(MemberEditorTest, DeletingMovesTheLaterMembersDown) {
  run.Type("3");
  run.Type("1\r");
  Edit();
  ASSERT_EQ(members.count(), 1);
  // The W member moves from 2 to 1 together with its width and subgrade constant.
  EXPECT_EQ(members[1], (Member{"2", "3", "W", "2", ".5", "4"}));
  Finished();

  EditorRun second;
  // The fixture's table now holds a single member, so deleting number 1 a second time empties it.
  second.Type("31\r");
  MemberEditor(second.console, members, sections, second.changeFlag);
  EXPECT_EQ(members.count(), 0);
}

TEST_F(MemberEditorTest, UnusableNumbersChangeNothingAndRestartTheList) {
  for (const auto& each : kUnusableForTwoRecords) {
    EditorRun local;
    // Every pass works on a copy, so the fixture's table stays as the reference to compare with.
    RecordTable<Member> table = members;
    local.Type(each.choice);
    local.Type(each.typed + "\r");
    MemberEditor(local.console, table, sections, local.changeFlag);
    EXPECT_EQ(table, members) << each.choice << " " << each.typed;
    // A refused number still sets the flag, even though the table is unchanged.
    EXPECT_TRUE(local.changeFlag);
    EXPECT_EQ(local.terminal.keysLeft(), 0U);
  }
}

}  // namespace
