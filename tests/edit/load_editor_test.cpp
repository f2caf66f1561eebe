/*
 * Drives LoadEditor on one table of loads and checks the stored values, the capacity and the form
 * on the screen. The scripted keys follow the editor's own path: a menu digit that needs no Enter,
 * a record number, then one answer for each field. The nodal fixture starts full, with two loads
 * and a capacity of two, so one insertion is enough to raise the capacity. Member loads go through
 * the same editor with other labels, one value fewer and fields one column further right.
 */
#include "edit/load_editor.h"

#include <gtest/gtest.h>

#include "record_editor_test_support.h"

namespace {

using Values = std::vector<float>;

// The kind fixes how many values a load has, so each row must match it: four for nodal, three for
// member.
LoadTable LoadsOf(LoadKind kind, const std::vector<Values>& loads) {
  LoadTable table(kind);
  for (const Values& load : loads) table.Append(load);
  return table;
}

// Loads and columns count from 1, and column 1 holds the node or member number. The result starts
// at index 0, so it can be compared with a plain list.
Values LoadAt(const LoadTable& loads, int load) {
  Values values;
  for (int column = 1; column <= loads.valuesPerLoad(); ++column) values.push_back(loads.at(load, column));
  return values;
}

class LoadEditorTest : public ::testing::Test {
 protected:
  void Edit() { LoadEditor(run.console, nodal, capacity, run.changeFlag); }
  void Finished() const { run.ExpectFinishedWithChange(); }

  LoadTable nodal = LoadsOf(LoadKind::nodal, {{5, 10, -2.5F, 0}, {7, 0, 0, 3}});
  int capacity = 2;
  EditorRun run;
};

TEST_F(LoadEditorTest, EnterKeepsTheLoadsAndTheCapacity) {
  const LoadTable before = nodal;
  // The menu must pass over these keys without acting; the Enter that follows then leaves the
  // editor with the change flag still false.
  run.Keys(kKeysTheMenuIgnores);
  run.Type("\r");
  Edit();
  EXPECT_EQ(nodal, before);
  EXPECT_EQ(capacity, 2);
  EXPECT_FALSE(run.changeFlag);
}

TEST_F(LoadEditorTest, InsertingIntoAFullCaseRaisesTheCapacity) {
  run.Type("1");
  // The number names the load to insert behind, so 0 puts the new load in front of the first.
  run.Type("0\r");
  const std::size_t form = run.Type("9\r");
  // The last Enter leaves the couple empty, which is stored as 0.
  run.Type("1.5\r-2\r\r");
  Edit();
  ASSERT_EQ(nodal.count(), 3);
  EXPECT_EQ(LoadAt(nodal, 1), (Values{9, 1.5F, -2, 0}));
  EXPECT_EQ(LoadAt(nodal, 2), (Values{5, 10, -2.5F, 0}));
  EXPECT_EQ(LoadAt(nodal, 3), (Values{7, 0, 0, 3}));
  EXPECT_EQ(capacity, 3);
  Finished();

  const Frame& screen = run.ScreenBefore(form);
  EXPECT_TRUE(ShowsFormText(screen, 11, 5, "Numero d' ordine del nodo caricato"));
  EXPECT_TRUE(ShowsFormText(screen, 13, 5, "Componente in direzione X della forza concentrata (kN)  Fx="));
  EXPECT_TRUE(ShowsFormText(screen, 15, 5, "Componente in direzione Y della forza concentrata (kN)  Fy="));
  EXPECT_TRUE(ShowsFormText(screen, 17, 5, "Coppia concentrata (kN∙m)                               Mz="));
  // The label ends in column 63 and the field starts at 65, with one cell between them.
  EXPECT_EQ(CellsText(screen, 17, 63, 1), "=");
  EXPECT_EQ(CellsText(screen, 11, 65, 3), "_  ") << "a new load's fields start empty";
  const Frame& last = run.console.frame();
  // The final frame shows the fields after they were left: three cells for the node number, eight
  // for each value.
  EXPECT_TRUE(ShowsLeftField(last, 11, 65, 3));
  for (const int row : {13, 15, 17}) EXPECT_TRUE(ShowsLeftField(last, row, 65, 8)) << row;
}

TEST_F(LoadEditorTest, InsertingBelowTheCapacityAppendsAndKeepsIt) {
  // With room for five, the third load fits and the capacity must stay 5, not drop to the count.
  capacity = 5;
  run.Type("1");
  run.Type("2\r");
  run.Type("\r\r\r\r");  // left empty: node 0 with all values 0
  Edit();
  ASSERT_EQ(nodal.count(), 3);
  EXPECT_EQ(LoadAt(nodal, 2), (Values{7, 0, 0, 3}));
  EXPECT_EQ(LoadAt(nodal, 3), (Values{0, 0, 0, 0}));
  EXPECT_EQ(capacity, 5);
  Finished();
}

TEST_F(LoadEditorTest, TheFirstMemberLoadUsesItsOwnLabelsAndColumns) {
  LoadTable member(LoadKind::member);
  int memberCapacity = 0;
  run.Type("1");
  // An empty answer counts as 0, the one place to insert in an empty table.
  run.Type("\r");
  const std::size_t form = run.Type("4\r");
  run.Type(".5\r-12.25\r");
  LoadEditor(run.console, member, memberCapacity, run.changeFlag);
  ASSERT_EQ(member.count(), 1);
  EXPECT_EQ(LoadAt(member, 1), (Values{4, 0.5F, -12.25F}));
  EXPECT_EQ(memberCapacity, 1);
  EXPECT_TRUE(run.changeFlag);

  const Frame& screen = run.ScreenBefore(form);
  EXPECT_TRUE(ShowsFormText(screen, 11, 5, "Numero d' ordine dell' asta caricata"));
  EXPECT_TRUE(ShowsFormText(screen, 13, 5, "Componente in direzione X del carico distribuito (kN/m)  px="));
  EXPECT_TRUE(ShowsFormText(screen, 15, 5, "Componente in direzione Y del carico distribuito (kN/m)  py="));
  // The member labels are one cell longer than the nodal ones, so the equals sign stands at 64 and
  // the fields start at 66.
  EXPECT_EQ(CellsText(screen, 15, 64, 1), "=");
  EXPECT_FALSE(ScreenShows(screen, "Coppia"));
  const Frame& last = run.console.frame();
  EXPECT_TRUE(ShowsLeftField(last, 11, 66, 3));
  EXPECT_TRUE(ShowsLeftField(last, 13, 66, 8));
  EXPECT_TRUE(ShowsLeftField(last, 15, 66, 8));
}

TEST_F(LoadEditorTest, ChangeStartsFromTheStringFormOfTheStoredValues) {
  run.Type("2");
  run.Type("1\r");
  const std::size_t node = run.Type("\r");
  const std::size_t fx = run.Type("\r");
  const std::size_t fy = run.Type("\r");
  // The field starts as " 3", with a blank where a minus sign would stand. Two deletes remove the
  // blank and the 3 before the 4 is typed.
  run.Keys({kDeleteKey, kDeleteKey, "4", "\r"});
  Edit();
  EXPECT_EQ(LoadAt(nodal, 1), (Values{5, 10, -2.5F, 4}));
  EXPECT_EQ(LoadAt(nodal, 2), (Values{7, 0, 0, 3}));
  EXPECT_EQ(capacity, 2);
  Finished();
  // Positive numbers carry that leading blank, while -2.5 has its sign there.
  EXPECT_EQ(CellsText(run.ScreenBefore(node), 11, 65, 3), " 5 ");
  EXPECT_EQ(CellsText(run.ScreenBefore(fx), 13, 65, 8), " 10     ");
  EXPECT_EQ(CellsText(run.ScreenBefore(fy), 15, 65, 8), "-2.5    ");
}

TEST_F(LoadEditorTest, AValueTooLargeForASingleIsAskedAgain) {
  // 1E+38 still fits a float, whose largest value is about 3.4E+38, so one more digit in front is
  // enough to overflow it.
  nodal.at(2, 2) = 1E+38F;
  run.Type("2");
  run.Type("2\r");
  run.Type("\r");
  run.Type("9\r");  // " 1E+38" with a 9 in front is too large
  // The refused text stays in the field, so deleting the 9 restores the old value and Enter
  // accepts it.
  run.Keys({kDeleteKey, "\r"});
  run.Type("\r\r");
  Edit();
  EXPECT_EQ(LoadAt(nodal, 2), (Values{7, 1E+38F, 0, 3}));
  Finished();
}

TEST_F(LoadEditorTest, DeletingLeavesTheOtherLoadsInOrder) {
  // A third load is added so that two remain after the deletion and their order can be checked.
  nodal.Append({8, 1, 1, 1});
  run.Type("3");
  run.Type("1\r");
  Edit();
  ASSERT_EQ(nodal.count(), 2);
  EXPECT_EQ(LoadAt(nodal, 1), (Values{7, 0, 0, 3}));
  EXPECT_EQ(LoadAt(nodal, 2), (Values{8, 1, 1, 1}));
  EXPECT_EQ(capacity, 2) << "the capacity never shrinks";
  Finished();

  LoadTable member = LoadsOf(LoadKind::member, {{3, 1, -4}});
  int memberCapacity = 1;
  EditorRun second;
  // 3 chooses deletion and 1 names the only load, which leaves the table empty with its capacity
  // still 1.
  second.Type("31\r");
  LoadEditor(second.console, member, memberCapacity, second.changeFlag);
  EXPECT_EQ(member.count(), 0);
  EXPECT_EQ(memberCapacity, 1);
}

TEST_F(LoadEditorTest, UnusableNumbersChangeNothingAndRestartTheList) {
  for (const auto& each : kUnusableForTwoRecords) {
    // Each pass gets its own run, table and capacity, so the flag starts afresh and no key is
    // carried over.
    EditorRun local;
    LoadTable table = nodal;
    int localCapacity = capacity;
    local.Type(each.choice);
    local.Type(each.typed + "\r");
    LoadEditor(local.console, table, localCapacity, local.changeFlag);
    EXPECT_EQ(table, nodal) << each.choice << " " << each.typed;
    EXPECT_EQ(localCapacity, capacity);
    // The flag is set although nothing changed, unlike after Enter at the menu.
    EXPECT_TRUE(local.changeFlag);
    EXPECT_EQ(local.terminal.keysLeft(), 0U);
  }
  LoadTable empty(LoadKind::member);
  int emptyCapacity = 0;
  EditorRun local;
  // Enter alone gives 0, and an empty table has no load to delete.
  local.Type("3\r");
  LoadEditor(local.console, empty, emptyCapacity, local.changeFlag);
  EXPECT_EQ(empty.count(), 0);
  EXPECT_TRUE(local.changeFlag);
}

}  // namespace
