/*
 * Keeps lines as segments and other things as boxes, and answers whether a label's box or a leader
 * line would strike one. Add breaks a shape down, and Insert stores each obstacle once and writes
 * its index into the cells it meets of one of three grids. A look goes through AnyIn, which
 * searches the grids, tests an obstacle at most once and draws on the caller's budget. IsFree and
 * SegmentMissesBoxes differ only in the area searched and the test applied.
 */
#include "draw/obstacles.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A filled path no larger than this is taken as its box: arrow points and
// support symbols, whose insides a label must not cover either.
constexpr double kSmallShape = 40;

// Liang–Barsky: does the segment meet the box?
bool Clips(double p, double q, double& enter, double& leave) {
  // The side asks for p * t <= q along the segment. With p = 0 the segment runs parallel to it,
  // and the sign of q alone tells whether it is inside.
  if (p == 0) return q >= 0;
  const double t = q / p;
  // A negative p is a side being entered. From x = 0 to 10 with a left side at 4, p = -10 and q =
  // -4, so enter rises to 0.4.
  if (p < 0) {
    if (t > leave) return false;
    enter = std::max(enter, t);
  } else {
    if (t < enter) return false;
    leave = std::min(leave, t);
  }
  return true;
}

// The rows of the grid's cells in `column` that the segment from `a` to `b`,
// `halfWidth` wide on each side, may cross: those its part over the column
// passes, with a pixel to spare, since each cell is tested after.
std::pair<std::int64_t, std::int64_t> RowsCrossed(PicturePoint a, PicturePoint b, double halfWidth, const CellGrid& grid,
                                                  std::int64_t column) {
  const double reach = halfWidth + 1;
  const double left = static_cast<double>(column) * grid.cellSize() - reach;
  const double right = static_cast<double>(column + 1) * grid.cellSize() + reach;
  const double dx = b.x - a.x, dy = b.y - a.y;
  double enter = 0, leave = 1;
  // {1, 0} is an empty range: Insert then has first >= 1 and last <= 0, and its row loop does not
  // run.
  if (!Clips(-dx, a.x - left, enter, leave) || !Clips(dx, right - a.x, enter, leave) || enter > leave) return {1, 0};
  const double y1 = a.y + dy * enter, y2 = a.y + dy * leave;
  return {grid.CellOf(std::min(y1, y2) - reach), grid.CellOf(std::max(y1, y2) + reach)};
}

}  // namespace

bool SegmentCrossesBox(PicturePoint a, PicturePoint b, double halfWidth, const Bounds& box) {
  // Growing the box by the half width lets the segment be tested as a thin line; touching the
  // grown edge counts as crossing.
  const double minX = box.minX - halfWidth, maxX = box.maxX + halfWidth;
  const double minY = box.minY - halfWidth, maxY = box.maxY + halfWidth;
  const double dx = b.x - a.x, dy = b.y - a.y;
  double enter = 0, leave = 1;
  return Clips(-dx, a.x - minX, enter, leave) && Clips(dx, maxX - a.x, enter, leave) &&
         Clips(-dy, a.y - minY, enter, leave) && Clips(dy, maxY - a.y, enter, leave) && enter <= leave;
}

void Obstacles::Insert(const Obstacle& obstacle, const Bounds& reach) {
  const auto index = static_cast<std::uint32_t>(obstacles_.size());
  obstacles_.push_back(obstacle);
  seen_.push_back(0);
  const double extent = std::max(reach.width(), reach.height());
  // A coarser grid is taken only when the obstacle is longer than that grid's cell: 200 px stays
  // in the 32 px cells, 300 px goes to the 256 px ones, 3000 px to the 2048 px ones.
  std::size_t level = 0;
  while (level + 1 < grids_.size() && extent > grids_[level + 1].cellSize()) ++level;
  CellGrid& grid = grids_[level];
  const double size = grid.cellSize();
  const PicturePoint a{obstacle.ax, obstacle.ay}, b{obstacle.bx, obstacle.by};
  const std::int64_t top = grid.CellOf(reach.minY), bottom = grid.CellOf(reach.maxY);
  for (std::int64_t column = grid.CellOf(reach.minX); column <= grid.CellOf(reach.maxX); ++column) {
    std::int64_t first = top, last = bottom;
    if (obstacle.kind == Kind::segment) {
      // A long slanting segment goes only into the cells it crosses.
      const auto [from, to] = RowsCrossed(a, b, obstacle.halfWidth, grid, column);
      first = std::max(first, from);
      last = std::min(last, to);
    }
    for (std::int64_t row = first; row <= last; ++row) {
      const double x = static_cast<double>(column) * size, y = static_cast<double>(row) * size;
      const Bounds cell{x, y, x + size, y + size, false};
      if (obstacle.kind == Kind::segment && !SegmentCrossesBox(a, b, obstacle.halfWidth, cell)) continue;
      grid.Add(column, row, index);
    }
  }
}

void Obstacles::AddSegment(PicturePoint from, PicturePoint to, double halfWidth) {
  // One NaN or infinite coordinate makes the sum non-finite, and the segment is dropped.
  if (!std::isfinite(from.x + from.y + to.x + to.y)) return;
  Bounds reach;
  reach.Include(from, halfWidth);
  reach.Include(to, halfWidth);
  Insert({static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x), static_cast<float>(to.y),
          static_cast<float>(halfWidth), Kind::segment},
         reach);
}

void Obstacles::AddBoxOf(const Bounds& box, Kind kind) {
  if (box.empty || !std::isfinite(box.minX + box.minY + box.maxX + box.maxY)) return;
  Insert({static_cast<float>(box.minX), static_cast<float>(box.minY), static_cast<float>(box.maxX),
          static_cast<float>(box.maxY), 0, kind},
         box);
}

void Obstacles::AddBox(const Bounds& box) { AddBoxOf(box, Kind::box); }

void Obstacles::AddTextBox(const Bounds& box) { AddBoxOf(box, Kind::text); }

void Obstacles::Add(const Shape& shape) {
  if (const auto* line = std::get_if<LineShape>(&shape)) {
    AddSegment(line->from, line->to, line->stroke.width / 2);
  } else if (const auto* path = std::get_if<PathShape>(&shape)) {
    const Bounds box = BoundsOf(shape);
    // A closed path of 40 by 12 becomes one box; at 41 by 12 only its edges are held, and its
    // inside stays free for labels.
    if (path->closed && box.width() <= kSmallShape && box.height() <= kSmallShape) {
      AddBox(box);
      return;
    }
    for (std::size_t i = 1; i < path->points.size(); ++i)
      AddSegment(path->points[i - 1], path->points[i], path->stroke.width / 2);
    // With two points the closing edge would repeat the only edge.
    if (path->closed && path->points.size() > 2)
      AddSegment(path->points.back(), path->points.front(), path->stroke.width / 2);
  } else if (std::holds_alternative<TextShape>(shape)) {
    AddTextBox(BoundsOf(shape));
  } else {
    AddBox(BoundsOf(shape));
  }
}

void Obstacles::Add(const Shapes& shapes) {
  for (const Shape& shape : shapes) Add(shape);
}

bool Obstacles::Meets(const Obstacle& obstacle, const Bounds& cells) {
  const float reach = obstacle.halfWidth;
  // A cell's right and lower edges belong to the next cell, hence >= there and < on the other two
  // sides.
  if (std::max(obstacle.ax, obstacle.bx) + reach < cells.minX || std::min(obstacle.ax, obstacle.bx) - reach >= cells.maxX ||
      std::max(obstacle.ay, obstacle.by) + reach < cells.minY || std::min(obstacle.ay, obstacle.by) - reach >= cells.maxY) {
    return false;
  }
  return obstacle.kind != Kind::segment ||
         SegmentCrossesBox({obstacle.ax, obstacle.ay}, {obstacle.bx, obstacle.by}, obstacle.halfWidth, cells);
}

template <class Visit>
bool Obstacles::AnyIn(const Bounds& area, LookBudget& budget, Visit hits) const {
  // A new number makes the marks of earlier looks in seen_ stale at once, with no clearing. The
  // marks are shared by all looks, so two must not run at the same time on one object.
  ++look_;
  // The fine cells under the area, as one box.
  const CellGrid& fine = grids_.front();
  const double size = fine.cellSize();
  const Bounds under{static_cast<double>(fine.CellOf(area.minX)) * size, static_cast<double>(fine.CellOf(area.minY)) * size,
                     static_cast<double>(fine.CellOf(area.maxX) + 1) * size,
                     static_cast<double>(fine.CellOf(area.maxY) + 1) * size, false};
  for (std::size_t level = 0; level < grids_.size(); ++level) {
    const CellGrid& grid = grids_[level];
    // Those of a coarser grid that do not come into the fine cells under the
    // area are passed by: they are what a grid of fine cells alone would
    // not have shown.
    const auto meets = [&](std::uint32_t index) {
      if (seen_[index] == look_) return false;
      seen_[index] = look_;
      if (level > 0 && !Meets(obstacles_[index], under)) return --budget.passes < 0;
      // The look is paid before the test. With one look left, the first obstacle is tested and the
      // second brings the count to -1, which answers true, so the callers say not free.
      return --budget.looks < 0 || hits(obstacles_[index]);
    };
    for (std::int64_t column = grid.CellOf(area.minX); column <= grid.CellOf(area.maxX); ++column) {
      for (std::int64_t row = grid.CellOf(area.minY); row <= grid.CellOf(area.maxY); ++row) {
        if (grid.AnyOf(column, row, meets)) return true;
      }
    }
  }
  return false;
}

bool Obstacles::IsFree(const Bounds& box, LookBudget& budget) const {
  return !AnyIn(box, budget, [&box](const Obstacle& obstacle) {
    if (obstacle.kind != Kind::segment) return box.Overlaps({obstacle.ax, obstacle.ay, obstacle.bx, obstacle.by, false});
    return SegmentCrossesBox({obstacle.ax, obstacle.ay}, {obstacle.bx, obstacle.by}, obstacle.halfWidth, box);
  });
}

bool Obstacles::SegmentMissesBoxes(PicturePoint from, PicturePoint to, LookBudget& budget) const {
  Bounds area;
  area.Include(from);
  area.Include(to);
  return !AnyIn(area, budget, [from, to](const Obstacle& obstacle) {
    // Lines and plain boxes never block a leader, but meeting them can still cost looks.
    return obstacle.kind == Kind::text &&
           SegmentCrossesBox(from, to, 0, {obstacle.ax, obstacle.ay, obstacle.bx, obstacle.by, false});
  });
}
