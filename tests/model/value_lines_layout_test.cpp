// The lines kept for every value are those on which the reader met it, however
// the file lays its values out: several numbers on one line, or a quoted text
// that runs over hundreds of lines and sets the values behind it far from
// their record's first.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/input_data_file.h"
#include "model/value_lines.h"

namespace {

// A value of the sample frame as it stands in the file, in file order; none
// where its record has no such value (its line is 0).
using Value = std::optional<std::string>;
constexpr std::nullopt_t kNone = std::nullopt;

// The frame of the model tests' sample, every value including those it lacks.
std::vector<Value> SampleValues() {
  return {
      "TELAIO DI PROVA - PIANO 2", "3", "2", "1", "2",  // heading and counts
      "0", "0", "111", kNone,                         // node 1
      "4.50", "0", "0C1", "1200",                     // node 2
      "4.50", "3.20", "011", kNone,                   // node 3
      "3", "7", "12", "0",                            // crossbeam 1 and its terminator
      "21000",                                        // elastic modulus
      "R", ".30", ".50", kNone,                       // rectangular section
      "G", ".0125", ".0104", ".000156",               // generic section
      "1", "2", "T", "1", kNone, kNone,               // member of type T
      "2", "3", "W", "2", ".80", "3",                 // Winkler member
      "2", "1",                                       // load case 1: counts
      "3", "10", "-5.5", "0",                         // nodal load 1
      "2", "0", "-20", "1.25",                        // nodal load 2
      "1", "0", "-12", kNone,                         // member load 1
      "0", "0",                                       // load case 2: no loads
  };
}

// Where the values of SampleValues() begin in it.
constexpr std::size_t kFirstNode = 5;
constexpr std::size_t kCrossbeam = 17;
constexpr std::size_t kFirstSection = 22;
constexpr std::size_t kSecondMember = 36;
constexpr std::size_t kFirstLoad = 44;
constexpr std::size_t kLoadValues = 4;
constexpr std::size_t kLoads = 3;

// How the values are laid out: what follows value k, and whether it is written
// quoted with line ends inside.
struct Layout {
  const char* name;
  std::vector<std::size_t> sharingTheirLine;  // values followed by a blank, not a line end
  std::optional<std::size_t> spread;          // a value quoted over `spreadLines` lines
  int spreadLines = 0;
};

std::vector<std::size_t> CrossbeamAndLoadsOnALineEach() {
  std::vector<std::size_t> sharing{kCrossbeam, kCrossbeam + 1, kCrossbeam + 2};
  for (std::size_t load = 0; load < kLoads; ++load) {
    const std::size_t first = kFirstLoad + load * kLoadValues;
    const std::size_t last = load + 1 == kLoads ? first + 2 : first + 3;  // a member load has three values
    for (std::size_t k = first; k < last; ++k) sharing.push_back(k);
  }
  return sharing;
}

struct WrittenFile {
  std::string bytes;
  std::vector<int> lines;  // of each value of SampleValues(), 0 for one it lacks
};

// The file of `layout`, and the line each value begins on, as its bytes tell.
WrittenFile Write(const Layout& layout) {
  const std::vector<Value> values = SampleValues();
  const std::vector<std::size_t>& sharing = layout.sharingTheirLine;
  WrittenFile file;
  int line = 1;
  for (std::size_t k = 0; k < values.size(); ++k) {
    file.lines.push_back(values[k] ? line : 0);
    if (!values[k]) continue;
    std::string text = *values[k];
    if (layout.spread == k) {
      text = '"' + text;
      for (int i = 1; i < layout.spreadLines; ++i) text += "\r\n";
      text += '"';
      line += layout.spreadLines - 1;
    }
    const bool shared = std::find(sharing.begin(), sharing.end(), k) != sharing.end();
    file.bytes += text + (shared ? " " : "\r\n");
    if (!shared) ++line;
  }
  return file;
}

// Every line FrameLines holds, in the order of SampleValues().
std::vector<int> KeptLines(const FrameLines& lines) {
  std::vector<int> kept{lines.heading, lines.nodeCount, lines.memberCount, lines.crossbeamCount, lines.sectionCount};
  for (int i = 1; i <= static_cast<int>(lines.nodes.size()); ++i) {
    const NodeLines& at = lines.node(i);
    kept.insert(kept.end(), {at.x, at.y, at.restraint, at.springConstant});
  }
  const CrossbeamLines crossbeam = lines.crossbeam(1);
  kept.insert(kept.end(), crossbeam.nodes.begin(), crossbeam.nodes.end());
  kept.push_back(crossbeam.terminator);
  kept.push_back(lines.elasticModulus);
  for (int i = 1; i <= static_cast<int>(lines.sections.size()); ++i) {
    const SectionLines& at = lines.section(i);
    kept.insert(kept.end(), {at.shape, at.value1, at.value2, at.value3});
  }
  for (int i = 1; i <= static_cast<int>(lines.members.size()); ++i) {
    const MemberLines& at = lines.member(i);
    kept.insert(kept.end(),
                {at.firstNode, at.secondNode, at.memberType, at.section, at.foundationWidth, at.subgradeModulus});
  }
  for (const LoadCaseLines& loadCase : lines.loadCases) {
    kept.insert(kept.end(), {loadCase.nodalCount, loadCase.memberCount});
    for (int k = 1; k <= static_cast<int>(loadCase.nodalLoads.size()); ++k) {
      const LoadLines load = loadCase.nodalLoad(k);
      kept.insert(kept.end(), load.begin(), load.end());
    }
    for (int k = 1; k <= static_cast<int>(loadCase.memberLoads.size()); ++k) {
      const LoadLines load = loadCase.memberLoad(k);
      kept.insert(kept.end(), load.begin(), load.end());
    }
  }
  return kept;
}

// A byte tells a value up to 253 lines below its record's first; from 254 on,
// the record is kept whole beside the others.
const Layout kLayouts[] = {
    {"every value on a line of its own", {}, std::nullopt},
    {"the crossbeam and each load on one line", CrossbeamAndLoadsOnALineEach(), std::nullopt},
    {"a node's y quoted over 252 lines: its code 253 lines below its x", {}, kFirstNode + 1, 252},
    {"a node's y quoted over 253 lines: its code 254 lines below its x", {}, kFirstNode + 1, 253},
    {"a node's x quoted over 300 lines", {}, kFirstNode, 300},
    {"a section's first value quoted over 400 lines", {}, kFirstSection + 1, 400},
    {"a member's first node quoted over 1000 lines", {}, kSecondMember, 1000},
    {"a member's section quoted over 70000 lines", {}, kSecondMember + 3, 70000},
    {"the heading quoted over 500 lines: every record far down", {}, 0, 500},
    {"one load per line and a node far", CrossbeamAndLoadsOnALineEach(), kFirstNode + 5, 600},
    {"a node's y quoted over 70000 lines: the next node's x that far below the first's", {}, kFirstNode + 1, 70000},
};

TEST(ValueLinesLayout, EveryValueKeepsTheLineItBeginsOn) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    const WrittenFile file = Write(layout);
    FrameLines lines;
    ParseInputDataFile(file.bytes, "PROVA.QDX", &lines);
    EXPECT_EQ(KeptLines(lines), file.lines);
  }
}

// Records laid out in more ways than a table names: 300 layouts, each met
// twice, with a first line 70000 lines below the one before now and then.
std::vector<MemberLines> ManyLayouts() {
  std::vector<MemberLines> members;
  int first = 100;
  for (int i = 0; i < 600; ++i) {
    const int layout = i % 300;
    first += i % 97 == 0 ? 70000 : 9;
    members.push_back({first, first + layout % 16, first + layout / 16, first + 20, 0, first + 21});
  }
  return members;
}

// The lines of records given to the tables come back as they were, however far
// apart, and a record with no first line but others gives them all back.
TEST(ValueLinesLayout, TablesGiveBackEveryRecordAsGiven) {
  std::vector<MemberLines> members = {
      {},
      {7, 8, 9, 10, 0, 0},
      {11, 12, 13, 14, 15, 16},
      {20, 20, 20, 20, 20, 273},
      {20, 21, 22, 23, 24, 274},
      {0, 0, 0, 5, 0, 0},
      {2000000000, 2000000001, 2000000002, 2000000003, 0, 2000000100},
      {30, 0, 0, 0, 0, 31},
  };
  const std::vector<MemberLines> many = ManyLayouts();
  members.insert(members.end(), many.begin(), many.end());
  const auto values = [](const MemberLines& at) {
    return std::vector<int>{at.firstNode, at.secondNode, at.memberType, at.section, at.foundationWidth,
                            at.subgradeModulus};
  };
  CompactLines<MemberLines> table;
  for (const MemberLines& member : members) table.Append(member);
  ASSERT_EQ(table.size(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(values(table.at(static_cast<int>(i) + 1)), values(members[i]));
  }
  EXPECT_EQ(table.at(0).section, 0);
  EXPECT_EQ(table.at(static_cast<int>(members.size()) + 1).subgradeModulus, 0);
}

TEST(ValueLinesLayout, CrossbeamTableGivesBackEveryCrossbeamAsGiven) {
  const std::vector<CrossbeamLines> crossbeams = {
      {{}, 5},
      {{6, 7, 8}, 9},
      {{}, 0},
      {{10, 10, 10}, 263},
      {{300, 301}, 554},
      {{600}, 600},
      {{700, 0}, 701},
  };
  CrossbeamLinesTable table;
  for (const CrossbeamLines& crossbeam : crossbeams) table.Append(crossbeam);
  ASSERT_EQ(table.size(), crossbeams.size());
  for (std::size_t i = 0; i < crossbeams.size(); ++i) {
    SCOPED_TRACE(i);
    const CrossbeamLines back = table.at(static_cast<int>(i) + 1);
    EXPECT_EQ(back.nodes, crossbeams[i].nodes);
    EXPECT_EQ(back.terminator, crossbeams[i].terminator);
  }
  EXPECT_EQ(table.at(8).terminator, 0);
  EXPECT_TRUE(table.at(8).nodes.empty());
}

}  // namespace
