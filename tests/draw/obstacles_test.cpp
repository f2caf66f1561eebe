// What stands on the picture, found again through its cells: every answer is
// the one a look at every obstacle gives, for segments short and long (across
// many cells, slanting, upright, at negative places) and boxes.
#include "draw/obstacles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "draw/cell_grid.h"

namespace {

struct Segment {
  PicturePoint a;
  PicturePoint b;
  double halfWidth;
};

// Every obstacle, looked at one by one.
struct Everything {
  std::vector<Segment> segments;
  std::vector<Bounds> boxes;
  std::vector<Bounds> texts;

  bool IsFree(const Bounds& box) const {
    for (const Segment& s : segments) {
      if (SegmentCrossesBox(s.a, s.b, s.halfWidth, box)) return false;
    }
    for (const std::vector<Bounds>* list : {&boxes, &texts}) {
      for (const Bounds& other : *list) {
        if (box.Overlaps(other)) return false;
      }
    }
    return true;
  }
  bool SegmentMissesTexts(PicturePoint from, PicturePoint to) const {
    for (const Bounds& text : texts) {
      if (SegmentCrossesBox(from, to, 0, text)) return false;
    }
    return true;
  }
};

constexpr long kNoLimit = 1L << 40;
// How far a segment may reach: within a cell, across a few, across the
// coarse cells of long ones, across the whole picture.
constexpr double kReaches[] = {8, 100, 400, 6000};

// Places on a quarter-pixel raster, which the obstacles hold exactly.
class RandomPlaces {
 public:
  explicit RandomPlaces(unsigned seed) : random_(seed) {}
  double Coordinate(double from, double to) {
    return std::round(std::uniform_real_distribution<double>(from, to)(random_) * 4) / 4;
  }
  PicturePoint Point(double from, double to) { return {Coordinate(from, to), Coordinate(from, to)}; }
  Bounds Box(double from, double to, double largest) {
    const PicturePoint corner = Point(from, to);
    return {corner.x, corner.y, corner.x + Coordinate(1, largest), corner.y + Coordinate(1, largest), false};
  }
  int Choice(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

 private:
  std::mt19937 random_;
};

// Segments of every length (a few pixels to across the whole picture), some
// upright or level, and boxes; then boxes asked about all over.
TEST(Obstacles, AnswerAsALookAtEveryObstacle) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    RandomPlaces random(seed);
    Obstacles obstacles;
    Everything everything;
    for (int i = 0; i < 300; ++i) {
      const PicturePoint a = random.Point(-3000, 3000);
      const double reach = kReaches[random.Choice(4)];
      PicturePoint b = a + Vec{random.Coordinate(-reach, reach), random.Coordinate(-reach, reach)};
      if (random.Choice(5) == 0) b.x = a.x;
      if (random.Choice(5) == 0) b.y = a.y;
      const double halfWidth = random.Choice(2) == 0 ? 0.5 : 1.25;
      obstacles.AddSegment(a, b, halfWidth);
      everything.segments.push_back({a, b, halfWidth});
    }
    for (int i = 0; i < 200; ++i) {
      const Bounds box = random.Box(-3000, 3000, i % 10 == 0 ? 700 : 30);
      if (i % 2 == 0) {
        obstacles.AddBox(box);
        everything.boxes.push_back(box);
      } else {
        obstacles.AddTextBox(box);
        everything.texts.push_back(box);
      }
    }
    int free = 0;
    for (int i = 0; i < 3000; ++i) {
      const Bounds box = random.Box(-3200, 3200, 60);
      LookBudget budget{kNoLimit, kNoLimit};
      ASSERT_EQ(obstacles.IsFree(box, budget), everything.IsFree(box))
          << box.minX << " " << box.minY << " " << box.maxX << " " << box.maxY;
      free += everything.IsFree(box) ? 1 : 0;
      const PicturePoint from = random.Point(-3000, 3000);
      const PicturePoint to = from + Vec{random.Coordinate(-500, 500), random.Coordinate(-500, 500)};
      budget = {kNoLimit, kNoLimit};
      ASSERT_EQ(obstacles.SegmentMissesBoxes(from, to, budget), everything.SegmentMissesTexts(from, to));
    }
    EXPECT_GT(free, 300);  // the looks ask about free places too, not only struck ones
    EXPECT_LT(free, 2700);
  }
}

// Each obstacle in the fine cells under a look costs a look, a segment
// across the whole picture as a small box; a long one in a coarse cell that
// does not come near costs a pass. Once either is spent, the answer is no.
TEST(Obstacles, ALookCostsOneForEachObstacleItMeets) {
  const struct {
    const char* what;
    bool longSegments;
    Bounds clearOfAll;  // near all ten, meeting none
    long looks;
    long passes;
  } cases[] = {{"small boxes", false, {20, 95, 30, 135, false}, 10, 0},
               {"between segments across the picture", true, {20, 100.75, 30, 102.25, false}, 10, 0},
               {"beside segments across the picture", true, {20, 70, 30, 90, false}, 0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Obstacles obstacles;
    for (int i = 0; i < 10; ++i) {
      const double y = 100 + 3 * i;
      if (c.longSegments) {
        obstacles.AddSegment({-5000, y}, {5000, y}, 0.5);
      } else {
        obstacles.AddBox({10, y, 12, y + 1, false});
      }
    }
    LookBudget budget{c.looks, c.passes};
    EXPECT_TRUE(obstacles.IsFree(c.clearOfAll, budget));
    EXPECT_EQ(budget.looks, 0);
    EXPECT_EQ(budget.passes, 0);
    budget = {c.looks > 0 ? c.looks - 1 : 0, c.passes > 0 ? c.passes - 1 : 0};
    EXPECT_FALSE(obstacles.IsFree(c.clearOfAll, budget));
  }
}

TEST(CellGrid, EachCellGivesBackItsNumbersInTheOrderTheyCame) {
  CellGrid grid(32);
  // Cells on both sides of zero and of a tile's edge, filled in turns.
  const std::vector<std::pair<std::int64_t, std::int64_t>> cells = {
      {0, 0}, {-1, 0}, {0, -1}, {15, 15}, {16, 15}, {15, 16}, {-17, 40}, {1000000, -1000000}};
  // More than a link holds in each cell.
  constexpr std::uint32_t kNumbers = 100;
  for (std::uint32_t number = 0; number < kNumbers; ++number) {
    const auto [column, row] = cells[number % cells.size()];
    grid.Add(column, row, number);
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    std::vector<std::uint32_t> numbers;
    EXPECT_FALSE(grid.AnyOf(cells[i].first, cells[i].second, [&numbers](std::uint32_t n) {
      numbers.push_back(n);
      return false;
    }));
    std::vector<std::uint32_t> expected;
    for (auto n = static_cast<std::uint32_t>(i); n < kNumbers; n += static_cast<std::uint32_t>(cells.size())) expected.push_back(n);
    EXPECT_EQ(numbers, expected) << cells[i].first << "," << cells[i].second;
  }
  EXPECT_FALSE(grid.AnyOf(1, 1, [](std::uint32_t) { return true; }));  // an empty cell of a tile in use
  EXPECT_FALSE(grid.AnyOf(500, 500, [](std::uint32_t) { return true; }));
  int visited = 0;
  EXPECT_TRUE(grid.AnyOf(0, 0, [&visited](std::uint32_t n) { return ++visited, n == 8; }));
  EXPECT_EQ(visited, 2);  // stops at the first that answers yes
  EXPECT_EQ(grid.CellOf(-0.5), -1);
  EXPECT_EQ(grid.CellOf(31.9), 0);
  EXPECT_EQ(grid.CellOf(64), 2);
}

}  // namespace
