/*
 * Drives NodeEditor and checks the node table and the form it draws. A node is four texts:
 * abscissa, ordinate, a three-character restraint code and a spring constant. The code steers the
 * script: a capital C in it makes the editor ask for the spring constant, and without one the
 * constant is emptied and no key may be queued for it. Each test queues the menu digit, the node
 * number and the field answers before calling the editor, then checks that no key is left where
 * the number of questions matters.
 */
#include "edit/node_editor.h"

#include <gtest/gtest.h>

#include "record_editor_test_support.h"

namespace {

class NodeEditorTest : public ::testing::Test {
 protected:
  // Node 2 is the one with an elastic restraint and a spring constant; nodes 1 and 3 have neither,
  // so changes in both directions can be tried.
  void SetUp() override {
    nodes.Append({"0", "0", "111", ""});
    nodes.Append({"4.5", "0", "C00", "12"});
    nodes.Append({"4.5", "3", "100", ""});
  }
  void Edit() { NodeEditor(run.console, nodes, run.changeFlag); }

  RecordTable<Node> nodes;
  EditorRun run;
};

TEST_F(NodeEditorTest, EnterKeepsTheTableAfterIgnoredKeys) {
  const RecordTable<Node> before = nodes;
  run.Keys(kKeysTheMenuIgnores);
  run.Type("\r");
  Edit();
  EXPECT_EQ(nodes, before);
  EXPECT_FALSE(run.changeFlag);
  EXPECT_EQ(run.terminal.keysLeft(), 0U);
}

TEST_F(NodeEditorTest, InsertBehindNodeZeroMakesTheNewNodeTheFirst) {
  run.Type("1");
  // Inserting behind 0 puts the new node first, and the three old ones move up by one.
  run.Type("0\r");
  const std::size_t form = run.Type("1.5\r");
  run.Type("2\r");
  run.Type("110\r");  // no C: no spring constant is asked
  Edit();
  ASSERT_EQ(nodes.count(), 4);
  EXPECT_EQ(nodes[1], (Node{"1.5", "2", "110", ""}));
  EXPECT_EQ(nodes[2], (Node{"0", "0", "111", ""}));
  EXPECT_EQ(nodes[4], (Node{"4.5", "3", "100", ""}));
  EXPECT_TRUE(run.changeFlag);
  EXPECT_EQ(run.terminal.keysLeft(), 0U);

  const Frame& screen = run.ScreenBefore(form);
  EXPECT_TRUE(ShowsFormText(screen, 10, 6, "Ascissa del nodo (m)"));
  EXPECT_TRUE(ShowsFormText(screen, 12, 6, "Ordinata del nodo (m)"));
  EXPECT_TRUE(ShowsFormText(screen, 14, 6, "Codice di vincolo"));
  EXPECT_TRUE(ShowsFormText(screen, 15, 12, "(Posizione: 1°=spost.x   2°=spost.y  3°=rotazione)"));
  EXPECT_TRUE(ShowsFormText(screen, 16, 12, "(Carattere: 0=consentito 1=impedito  C=vincolo cedevole)"));
  EXPECT_EQ(CellsText(screen, 10, 28, 7), "_      ") << "a new node's fields start empty";
  EXPECT_EQ(RowText(screen, 24), std::string(80, ' ')) << "the prompt was cleared away";

  const Frame& last = run.console.frame();
  // The final frame shows the coordinates in seven cells and the code in three. With no C in the
  // code, the label of the spring constant is never drawn.
  EXPECT_TRUE(ShowsLeftField(last, 10, 28, 7));
  EXPECT_TRUE(ShowsLeftField(last, 12, 28, 7));
  EXPECT_TRUE(ShowsLeftField(last, 14, 28, 3));
  EXPECT_FALSE(ScreenShows(last, "Costante elastica"));
}

TEST_F(NodeEditorTest, InsertBehindTheLastNodeAppendsAndAsksTheSpringConstantForC) {
  run.Type("1");
  run.Type("3\r");
  // Coordinates left empty are stored as empty text, not as "0".
  run.Type("\r\r");
  run.Type("1C0\r");
  const std::size_t spring = run.Type("500\r");
  Edit();
  ASSERT_EQ(nodes.count(), 4);
  EXPECT_EQ(nodes[3], (Node{"4.5", "3", "100", ""}));
  EXPECT_EQ(nodes[4], (Node{"", "", "1C0", "500"}));
  EXPECT_TRUE(run.changeFlag);

  const Frame& screen = run.ScreenBefore(spring);
  EXPECT_TRUE(ShowsFormText(screen, 18, 6, "Costante elastica del vincolo cedevole:"));
  EXPECT_TRUE(ShowsFormText(screen, 19, 3,
                            "(in kN/m per vincoli allo spostamento; in kN∙m per vincoli alla rotazione)"));
  EXPECT_EQ(CellsText(screen, 18, 46, 7), "_      ");
  EXPECT_TRUE(ShowsLeftField(run.console.frame(), 18, 46, 7));
}

TEST_F(NodeEditorTest, ChangingTheRestraintDecidesTheSpringConstant) {
  const struct {
    int node;
    // Delete works on the character under the cursor, so three deletes clear the code before a new
    // one is typed.
    std::vector<std::string> restraintKeys;  // the field starts on the code's first character
    std::string springKeys;                  // empty: the field must not be asked
    Node expected;
  } cases[] = {
      // "C00" -> "100": the spring constant is emptied without being asked.
      {2, {kDeleteKey, "1", "\r"}, "", {"4.5", "0", "100", ""}},
      // "100" -> "00C": asked, starting from an empty field.
      {3, {kDeleteKey, kDeleteKey, kDeleteKey, "0", "0", "C", "\r"}, "7\r", {"4.5", "3", "00C", "7"}},
      // The spring constant takes a decimal number; a comma is its point.
      {3, {kDeleteKey, kDeleteKey, kDeleteKey, "0", "0", "C", "\r"}, "2,5\r", {"4.5", "3", "00C", "2.5"}},
      // A C kept asks again from the present value; typing goes in front of it.
      {2, {"\r"}, "3\r", {"4.5", "0", "C00", "312"}},
      // A small c does not type: "100" stays without a spring constant.
      {3, {"c", "\r"}, "", {"4.5", "3", "100", ""}},
  };
  for (const auto& each : cases) {
    EditorRun local;
    RecordTable<Node> table = nodes;
    local.Type("2");
    local.Type(std::to_string(each.node) + "\r");
    // Two Enters keep the coordinates and lead to the restraint code.
    local.Type("\r\r");
    local.Keys(each.restraintKeys);
    // An empty string queues nothing, and the index it returns is then not used below.
    const std::size_t spring = local.Type(each.springKeys);
    NodeEditor(local.console, table, local.changeFlag);
    EXPECT_EQ(table[each.node], each.expected) << each.expected.restraint.code();
    EXPECT_EQ(table.count(), 3);
    EXPECT_TRUE(local.changeFlag);
    EXPECT_EQ(local.terminal.keysLeft(), 0U);
    if (!each.springKeys.empty()) {
      // Node 3 had no constant, so its field is empty with the cursor in it; node 2 starts from
      // its present 12.
      EXPECT_EQ(CellsText(local.ScreenBefore(spring), 18, 46, 7), each.node == 3 ? "_      " : "12     ");
    }
  }
}

TEST_F(NodeEditorTest, ASmallCReadFromTheFileIsNotElastic) {
  // The code is set directly because the field does not take a small c from the keyboard.
  nodes[3].restraint.SetCode("1c0");
  nodes[3].restraint.SetSpringConstant("9");
  run.Type("2");
  run.Type("3\r");
  // Three Enters pass both coordinates and the code. The constant is not asked, since only a
  // capital C counts, and the stored 9 is dropped.
  run.Type("\r\r\r");
  Edit();
  EXPECT_EQ(nodes[3], (Node{"4.5", "3", "1c0", ""}));
  EXPECT_EQ(run.terminal.keysLeft(), 0U);
}

TEST_F(NodeEditorTest, EscInTheAbscissaGoesOnToTheOrdinate) {
  run.Type("2");
  run.Type("1\r");
  // The 7 goes in front of the present 0 and makes 70. Esc keeps that text and moves on, so the 2
  // reaches the ordinate and makes 20.
  run.Type("7");
  run.Keys({kEscKey});
  run.Type("2\r");
  // PgUp in the restraint field ends the form with the code 111 unchanged.
  run.Keys({kPgUpKey});
  Edit();
  EXPECT_EQ(nodes[1], (Node{"70", "20", "111", ""}));
  EXPECT_EQ(run.terminal.keysLeft(), 0U);
}

TEST_F(NodeEditorTest, DeletingMovesTheLaterNodesDown) {
  run.Type("3");
  run.Type("2\r");
  Edit();
  ASSERT_EQ(nodes.count(), 2);
  EXPECT_EQ(nodes[1], (Node{"0", "0", "111", ""}));
  // Node 3 becomes node 2 with its own values, and the node before the deleted one is untouched.
  EXPECT_EQ(nodes[2], (Node{"4.5", "3", "100", ""}));
  EXPECT_TRUE(run.changeFlag);
  EXPECT_EQ(run.terminal.keysLeft(), 0U);
}

TEST_F(NodeEditorTest, DeletingTheOnlyNodeLeavesAnEmptyTable) {
  // The higher number goes first, because deleting node 2 first would turn node 3 into node 2.
  nodes.Delete(3);
  nodes.Delete(2);
  run.Type("3");
  run.Type("1\r");
  Edit();
  EXPECT_EQ(nodes.count(), 0);
  EXPECT_TRUE(run.changeFlag);
}

TEST_F(NodeEditorTest, UnusableNumbersChangeNothingAndRestartTheList) {
  // The shared list of unusable numbers is meant for two records, so the third node is removed
  // before it is used.
  nodes.Delete(3);
  for (const auto& each : kUnusableForTwoRecords) {
    EditorRun local;
    RecordTable<Node> table = nodes;
    local.Type(each.choice);
    local.Type(each.typed + "\r");
    NodeEditor(local.console, table, local.changeFlag);
    EXPECT_EQ(table, nodes) << each.choice << " " << each.typed;
    // The flag is set although the table is the same as before.
    EXPECT_TRUE(local.changeFlag) << each.choice << " " << each.typed;
    EXPECT_EQ(local.terminal.keysLeft(), 0U);
  }
}

TEST_F(NodeEditorTest, DeletingFromAnEmptyTableChangesNothing) {
  nodes.Clear();
  run.Type("3");
  // An empty answer gives 0, which names no node, and in an empty table no other number would
  // either.
  run.Type("\r");
  Edit();
  EXPECT_EQ(nodes.count(), 0);
  EXPECT_TRUE(run.changeFlag);
}

}  // namespace
