/*
 * Drives the crossbeam list editor with scripted keys and checks the table it leaves and the
 * screens it drew. Keys are queued first, then the editor takes them; the index that queuing
 * returns later picks the screen that stood when that key was read. One call carries out one
 * insert (1), change (2) or delete (3) and returns, so a second edit needs a run of its own.
 * Crossbeams and their nodes count from 1, and a 0 ends a node list.
 */
#include "edit/crossbeam_editor.h"

#include <gtest/gtest.h>

#include "record_editor_test_support.h"

namespace {

using Nodes = std::vector<float>;

class CrossbeamEditorTest : public ::testing::Test {
 protected:
  CrossbeamEditorTest() {
    crossbeams.Append(CrossbeamOf({3, 5, 7}));
    crossbeams.Append(CrossbeamOf({2, 4}));
  }
  void Edit() { CrossbeamEditor(run.console, crossbeams, run.changeFlag); }
  void Finished() const { run.ExpectFinishedWithChange(); }

  RecordTable<Crossbeam> crossbeams;
  EditorRun run;
};

TEST_F(CrossbeamEditorTest, EnterKeepsTheTableAfterIgnoredKeys) {
  const RecordTable<Crossbeam> before = crossbeams;
  run.Keys(kKeysTheMenuIgnores);
  run.Type("\r");
  Edit();
  EXPECT_EQ(crossbeams, before);
  EXPECT_FALSE(run.changeFlag);
  EXPECT_EQ(run.terminal.keysLeft(), 0U);
}

TEST_F(CrossbeamEditorTest, InsertBehindZeroAsksTheCountAndThenEachNode) {
  run.Type("1");
  // Position 0 puts the new list in front of the first, so 3, 5, 7 moves to place 2 and 2, 4 to
  // place 3.
  run.Type("0\r");
  const std::size_t count = run.Type("2\r");
  const std::size_t firstNode = run.Type("8\r");
  const std::size_t secondNode = run.Type("9\r");
  Edit();
  ASSERT_EQ(crossbeams.count(), 3);
  EXPECT_EQ(crossbeams[1], CrossbeamOf({8, 9}));
  EXPECT_EQ(crossbeams[2], CrossbeamOf({3, 5, 7}));
  EXPECT_EQ(crossbeams[3], CrossbeamOf({2, 4}));
  Finished();

  const Frame& countScreen = run.ScreenBefore(count);
  EXPECT_TRUE(ShowsFormText(countScreen, 12, 12, "Numero di nodi collegati dal traverso"));
  EXPECT_EQ(CellsText(countScreen, 12, 51, 2), "_ ");

  const Frame& nodeScreen = run.ScreenBefore(firstNode);
  EXPECT_FALSE(ScreenShows(nodeScreen, "Numero di nodi")) << "the node fields stand on a screen of their own";
  EXPECT_EQ(CellsText(nodeScreen, 3, 4, 5), "nodo ");
  EXPECT_EQ(nodeScreen.at(3, 4).foreground(), 4);
  EXPECT_EQ(nodeScreen.at(3, 4).background(), 3);
  EXPECT_EQ(CellsText(nodeScreen, 3, 9, 3), "_  ");
  EXPECT_EQ(CellsText(run.ScreenBefore(secondNode), 4, 9, 3), "_  ") << "every new node field starts empty";
  EXPECT_TRUE(ShowsLeftField(run.console.frame(), 3, 9, 3));
  EXPECT_TRUE(ShowsLeftField(run.console.frame(), 4, 9, 3));
}

TEST_F(CrossbeamEditorTest, InsertBehindTheLastAppendsAndRefusesMoreThan19Nodes) {
  run.Type("1");
  run.Type("2\r");
  // 20 is refused and the count asked again, so the next number typed is still a count. With 19
  // nodes, place 20 of the row is left for the closing 0.
  run.Type("20\r");
  const std::size_t again = run.Type("19\r");
  for (int node = 1; node <= 19; ++node) run.Type(std::to_string(node + 10) + "\r");
  Edit();
  ASSERT_EQ(crossbeams.count(), 3);
  EXPECT_EQ(crossbeams[2], CrossbeamOf({2, 4}));
  Nodes nineteen;
  for (int node = 1; node <= 19; ++node) nineteen.push_back(static_cast<float>(node + 10));
  EXPECT_EQ(crossbeams[3], CrossbeamOf(nineteen));
  EXPECT_EQ(crossbeams[3][20], 0.0F) << "the list keeps its terminating 0";
  Finished();

  EXPECT_EQ(CellsText(run.ScreenBefore(again), 12, 51, 2), "_ ") << "a count of 20 is asked again";
  // The 19th node was typed as 19 + 10 = 29 and stands on row 19 + 2 = 21.
  EXPECT_EQ(CellsText(run.console.frame(), 21, 4, 8), "nodo 29 ");
}

// Enter at a node keeps its stored number, and nodes beyond the count are dropped: count 2 turns
// 3, 5, 7 into 3, 5. In the third case two deletes take the blank and the 5 out of the field
// before 6 is typed.
TEST_F(CrossbeamEditorTest, ChangeShowsTheStoredNodesAndKeepsTheListUpToTheCount) {
  const struct {
    std::string count;
    std::vector<std::string> nodeKeys;
    Nodes expected;
  } cases[] = {
      // Positions behind the old end show " 0"; left as they are they end the list.
      {"5", {"\r", "\r", "\r", "\r", "\r"}, {3, 5, 7}},
      {"2", {"\r", "\r"}, {3, 5}},
      {"3", {"\r", kDeleteKey, kDeleteKey, "6", "\r", "\r"}, {3, 6, 7}},
      // Typed in front of " 7": "3 7" reads as 37.
      {"3", {"\r", "\r", "3", "\r"}, {3, 5, 37}},
      {"", {}, {}},
      {"0", {}, {}},
  };
  // Each case works on a copy, so it starts from 3, 5, 7 again. An empty or 0 count empties the
  // list but keeps the record, which is why the other crossbeam is still found at 2.
  for (const auto& each : cases) {
    EditorRun local;
    RecordTable<Crossbeam> table = crossbeams;
    local.Type("2");
    local.Type("1\r");
    local.Type(each.count + "\r");
    const std::size_t nodes = local.Keys(each.nodeKeys);
    CrossbeamEditor(local.console, table, local.changeFlag);
    EXPECT_EQ(table[1], CrossbeamOf(each.expected)) << "count " << each.count;
    EXPECT_EQ(table[2], CrossbeamOf({2, 4}));
    EXPECT_TRUE(local.changeFlag);
    EXPECT_EQ(local.terminal.keysLeft(), 0U);
    if (each.count == "5") {
      const Frame& screen = local.ScreenBefore(nodes);
      EXPECT_EQ(CellsText(screen, 3, 9, 3), " 3 ");
      // With one key for each node, nodes + 3 is the Enter at the fourth node, on row 6, past the
      // three stored ones.
      EXPECT_EQ(CellsText(local.ScreenBefore(nodes + 3), 6, 9, 3), " 0 ");
    }
  }
}

// The field has three cells, too few for 1234. A plain Enter must keep the stored number, not read
// back the shortened text.
TEST_F(CrossbeamEditorTest, ChangeKeepsANodeNumberLongerThanItsField) {
  crossbeams[2] = CrossbeamOf({100, 1234});
  run.Type("2");
  run.Type("2\r");
  run.Type("2\r");
  run.Type("\r\r");
  Edit();
  EXPECT_EQ(crossbeams[2], CrossbeamOf({100, 1234}));
  Finished();
}

TEST_F(CrossbeamEditorTest, ARebuildClearsWhatStoodBehindTheFirstZero) {
  // A 0 typed as the second node ends the list; the 7 behind it stays in the row.
  run.Type("2");
  run.Type("1\r");
  run.Type("3\r");
  run.Type("\r");
  run.Keys({kDeleteKey, kDeleteKey, "0", "\r"});
  run.Type("\r");
  Edit();
  // The row still holds 7 in place 3, but CrossbeamNodes stops at the 0 in place 2.
  EXPECT_EQ(crossbeams[1][3], 7.0F);
  EXPECT_EQ(CrossbeamNodes(crossbeams[1]), Nodes({3}));

  EditorRun second;
  second.Type("1");
  second.Type("2\r");
  second.Type("1\r");
  second.Type("5\r");
  CrossbeamEditor(second.console, crossbeams, second.changeFlag);
  // An insert behind the second crossbeam also rebuilt the first, so the 7 behind its 0 is gone.
  EXPECT_EQ(crossbeams[1], CrossbeamOf({3}));
  EXPECT_EQ(crossbeams[3], CrossbeamOf({5}));
}

TEST_F(CrossbeamEditorTest, DeletingMovesTheLaterCrossbeamsDown) {
  run.Type("3");
  run.Type("1\r");
  Edit();
  ASSERT_EQ(crossbeams.count(), 1);
  EXPECT_EQ(crossbeams[1], CrossbeamOf({2, 4}));
  Finished();

  EditorRun second;
  second.Type("3");
  second.Type("1\r");
  CrossbeamEditor(second.console, crossbeams, second.changeFlag);
  EXPECT_EQ(crossbeams.count(), 0);
  EXPECT_TRUE(second.changeFlag);
}

TEST_F(CrossbeamEditorTest, UnusableNumbersChangeNothingAndRestartTheList) {
  for (const auto& each : kUnusableForTwoRecords) {
    EditorRun local;
    RecordTable<Crossbeam> table = crossbeams;
    local.Type(each.choice);
    local.Type(each.typed + "\r");
    CrossbeamEditor(local.console, table, local.changeFlag);
    EXPECT_EQ(table, crossbeams) << each.choice << " " << each.typed;
    // The flag is set although the table is unchanged, so it does not prove that the data differ.
    EXPECT_TRUE(local.changeFlag);
    EXPECT_EQ(local.terminal.keysLeft(), 0U);
  }
  RecordTable<Crossbeam> empty;
  EditorRun local;
  local.Type("3\r");
  CrossbeamEditor(local.console, empty, local.changeFlag);
  EXPECT_EQ(empty.count(), 0);
  EXPECT_TRUE(local.changeFlag);
}

}  // namespace
