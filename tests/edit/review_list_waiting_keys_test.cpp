// Keys that arrive together (a paste, an Enter held down) through a review list
// and its editor: the screen they leave is the one the same keys typed one at
// a time leave, cells and colours, and the pages they pass unseen are never
// built.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "console/scripted_terminal.h"
#include "edit/review_list.h"
#include "support/screen_cells.h"

namespace {

struct Tables {
  RecordTable<Node> nodes;
  RecordTable<Member> members;
  RecordTable<Section> sections;
  RecordTable<Crossbeam> crossbeams;
  LoadTable nodalLoads{LoadKind::nodal};
  int capacity = 0;
};

Tables LargeTables(int records) {
  Tables tables;
  for (int i = 1; i <= records; ++i) {
    const std::string number = std::to_string(i);
    tables.nodes.Append(Node{"x" + number, "2", i % 3 == 0 ? "11C" : "111", i % 3 == 0 ? "500" : ""});
    tables.members.Append(Member{number, std::to_string(i + 1), i % 2 == 0 ? "W" : "T", "1", ".5", "3"});
    tables.sections.Append(Section{"R", ".3", "." + number, ""});
    tables.crossbeams.Append(CrossbeamOf(std::vector<float>(static_cast<std::size_t>(i % 19 + 1), 7.0F)));
    tables.nodalLoads.Append({static_cast<float>(i), 1.5F, -2, 0});
  }
  tables.capacity = records;
  return tables;
}

enum class ListOf { nodes, members, sections, crossbeams, nodalLoads };

ReviewListDescription ListFor(ListOf which, Tables& tables) {
  switch (which) {
    case ListOf::nodes:
      return NodeList(tables.nodes);
    case ListOf::members:
      return MemberList(tables.members, tables.sections);
    case ListOf::sections:
      return SectionList(tables.sections);
    case ListOf::crossbeams:
      return CrossbeamList(tables.crossbeams);
    case ListOf::nodalLoads:
      return LoadList(tables.nodalLoads, 2, tables.capacity);
  }
  return {};
}

struct BurstCase {
  const char* name;
  ListOf list;
  int records;
  std::vector<std::string> keys;  // after the first page is shown
  // At most this many records printed with the keys pasted; typed one at a
  // time, every page passed is printed.
  int mostRecordsPrintedPasted;
};

void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

struct Outcome {
  Frame lastFrame;
  int recordsPrinted = 0;
  std::size_t keysLeft = 0;
  Tables tables;
};

// Runs the list until it ends or the keys run out, with the keys typed one at
// a time or pasted at once.
Outcome RunList(const BurstCase& c, bool pasted) {
  Outcome outcome;
  outcome.tables = LargeTables(c.records);
  ScriptedTerminal terminal;
  Console console(terminal);
  console.SetColours(0, 3);
  if (pasted) {
    terminal.Paste(c.keys);
  } else {
    terminal.Keys(c.keys);
  }
  ReviewListDescription list = ListFor(c.list, outcome.tables);
  const auto printRecord = list.printRecord;
  list.printRecord = [&outcome, printRecord](Console& printing, int record, int row) {
    ++outcome.recordsPrinted;
    printRecord(printing, record, row);
  };
  try {
    ReviewList(console, list);
    console.Present();  // as the program does before it ends
  } catch (const ScriptExhausted&) {
  }
  outcome.lastFrame = terminal.lastFrame();
  outcome.keysLeft = terminal.keysLeft();
  return outcome;
}

std::vector<std::string> Enters(int count, std::vector<std::string> then = {}) {
  std::vector<std::string> keys(static_cast<std::size_t>(count), kEnterKey);
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

class WaitingKeysTest : public ::testing::TestWithParam<BurstCase> {};

TEST_P(WaitingKeysTest, LeaveTheScreenOfKeysTypedOneAtATimeAndBuildOnlyTheShownPages) {
  const BurstCase& c = GetParam();
  const Outcome typed = RunList(c, false);
  const Outcome pasted = RunList(c, true);

  EXPECT_TRUE(SameScreen(pasted.lastFrame, typed.lastFrame));
  EXPECT_EQ(pasted.keysLeft, 0U);
  EXPECT_EQ(pasted.tables.nodes.count(), typed.tables.nodes.count());
  EXPECT_EQ(pasted.tables.sections.count(), typed.tables.sections.count());

  EXPECT_LE(pasted.recordsPrinted, c.mostRecordsPrintedPasted);
  EXPECT_GE(typed.recordsPrinted, 5 * c.mostRecordsPrintedPasted) << "the keys pass many pages";
}

// 17 records a page (13 for loads); the pasted keys pass every page but the
// first, shown before they arrive, and the one they stop on.
INSTANTIATE_TEST_SUITE_P(
    Bursts, WaitingKeysTest,
    ::testing::Values(
        BurstCase{"enters_stopping_on_a_node_page", ListOf::nodes, 1000, Enters(40), 2 * 17},
        BurstCase{"enters_past_every_node_page", ListOf::nodes, 1000, Enters(59), 17 + 14},
        BurstCase{"enters_past_member_pages_with_their_continuation_heading", ListOf::members, 700,
                  Enters(30), 2 * 17},
        BurstCase{"enters_through_load_pages_with_their_coloured_heading", ListOf::nodalLoads, 700,
                  Enters(35), 2 * 13},
        // 20 full pages: the last Enter brings the page of the heading alone.
        BurstCase{"enters_onto_the_heading_after_the_last_full_page", ListOf::nodes, 340, Enters(20), 17},
        BurstCase{"enters_through_crossbeams_of_two_rows", ListOf::crossbeams, 800, Enters(50), 2 * 17},
        BurstCase{"keys_the_menu_ignores_on_a_passed_page", ListOf::nodes, 1000, Enters(20, {"x", "9", kEnterKey}),
                  2 * 17},
        // Record 5 changed in its form; the list starts again from its first page.
        BurstCase{"a_change_in_the_middle_of_the_burst", ListOf::nodes, 1000,
                  Enters(30, {"2", "5", kEnterKey, "y", kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEnterKey}),
                  4 * 17},
        // Section 3 deleted: the section list leaves its menu standing and starts again.
        BurstCase{"a_deletion_in_the_middle_of_the_burst", ListOf::sections, 700,
                  Enters(30, {"3", "3", kEnterKey, kEnterKey, kEnterKey}), 4 * 17}));

}  // namespace
