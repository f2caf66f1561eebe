// Marks on the screen's cells, kept a word at a time: each mark reports the
// cells it newly marks, in runs, and the runs of all marks can be walked.
#include "console/cell_marks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using Runs = std::vector<std::pair<std::size_t, std::size_t>>;

struct MarkCase {
  const char* name;
  Runs marksBefore;
  std::pair<std::size_t, std::size_t> mark;
  Runs fresh;  // what the mark reports as newly marked
  Runs all;    // every run of marked cells afterwards
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

Runs MarkRecording(CellMarks& marks, std::size_t first, std::size_t end) {
  Runs fresh;
  marks.Mark(first, end, [&fresh](std::size_t from, std::size_t to) { fresh.emplace_back(from, to); });
  return fresh;
}

class CellMarksTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(CellMarksTest, ReportsTheCellsNewlyMarkedAndKeepsThemAll) {
  const MarkCase& c = GetParam();
  CellMarks marks;
  for (const auto& [first, end] : c.marksBefore) MarkRecording(marks, first, end);
  EXPECT_EQ(MarkRecording(marks, c.mark.first, c.mark.second), c.fresh);
  Runs all;
  marks.ForEachRun([&all](std::size_t from, std::size_t to) { all.emplace_back(from, to); });
  EXPECT_EQ(all, c.all);
}

// 64 cells a word: runs across a word's edge are reported a word's share at a time.
INSTANTIATE_TEST_SUITE_P(
    Marks, CellMarksTest,
    ::testing::Values(
        MarkCase{"nothing", {}, {10, 10}, {}, {}},
        MarkCase{"one cell", {}, {5, 6}, {{5, 6}}, {{5, 6}}},
        MarkCase{"a whole word", {}, {64, 128}, {{64, 128}}, {{64, 128}}},
        MarkCase{"across a word's edge", {}, {60, 70}, {{60, 64}, {64, 70}}, {{60, 64}, {64, 70}}},
        MarkCase{"over cells already marked", {{20, 25}, {30, 32}}, {18, 40}, {{18, 20}, {25, 30}, {32, 40}},
                 {{18, 40}}},
        MarkCase{"all of it again", {{100, 180}}, {100, 180}, {}, {{100, 128}, {128, 180}}},
        MarkCase{"the last cells of the screen", {}, {1990, 2000}, {{1990, 2000}}, {{1990, 2000}}},
        MarkCase{"three words over a mark in the middle one", {{70, 71}}, {10, 150},
                 {{10, 64}, {64, 70}, {71, 128}, {128, 150}}, {{10, 64}, {64, 128}, {128, 150}}}));

}  // namespace
