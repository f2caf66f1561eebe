#include "terminal/frame_changes.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameChanges, FirstFrameIsDrawnWhole) {
  const Frame frame;
  const std::vector<CellRun> runs = ChangedRuns(nullptr, frame);
  ASSERT_EQ(runs.size(), static_cast<size_t>(kScreenRows));
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(runs[row - 1], (CellRun{row, 1, kScreenColumns}));
}

TEST(FrameChanges, OnlyChangedCellsAreSent) {
  const Frame shown;
  struct Case {
    const char* what;
    void (*change)(Frame&);
    std::vector<CellRun> runs;
  };
  const Case cases[] = {
      {"nothing changed", [](Frame&) {}, {}},
      {"cursor moved only", [](Frame& f) { f.cursorRow = 7; f.cursorMarkVisible = true; }, {}},
      {"one character", [](Frame& f) { f.at(10, 30).character = '1'; }, {{10, 30, 1}}},
      {"one attribute", [](Frame& f) { f.at(1, 1).attribute = 0x30; }, {{1, 1, 1}}},
      {"bottom right corner", [](Frame& f) { f.at(25, 80).character = 'x'; }, {{25, 80, 1}}},
      {"a word and a gap",
       [](Frame& f) {
         for (int c = 5; c <= 8; ++c) f.at(3, c).character = 'a';
         f.at(3, 10).character = 'b';
       },
       {{3, 5, 4}, {3, 10, 1}}},
      {"runs stop at the row end",
       [](Frame& f) {
         f.at(4, 80).character = 'a';
         f.at(5, 1).character = 'b';
       },
       {{4, 80, 1}, {5, 1, 1}}},
  };
  for (const Case& c : cases) {
    Frame next = shown;
    c.change(next);
    EXPECT_EQ(ChangedRuns(&shown, next), c.runs) << c.what;
  }
}

}  // namespace
