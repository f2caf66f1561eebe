#include "draw/obstacles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCellSize = 32;
// A filled path no larger than this is taken as its box: arrow points and
// support symbols, whose insides a label must not cover either.
constexpr double kSmallShape = 40;

std::int64_t CellIndex(double coordinate) {
  return static_cast<std::int64_t>(std::floor(std::clamp(coordinate, -1e9, 1e9) / kCellSize));
}

std::int64_t Key(std::int64_t column, std::int64_t row) { return (column << 32) ^ (row & 0xffffffff); }

// Liang–Barsky: does the segment meet the box?
bool Clips(double p, double q, double& enter, double& leave) {
  if (p == 0) return q >= 0;
  const double t = q / p;
  if (p < 0) {
    if (t > leave) return false;
    enter = std::max(enter, t);
  } else {
    if (t < enter) return false;
    leave = std::min(leave, t);
  }
  return true;
}

}  // namespace

bool SegmentCrossesBox(PicturePoint a, PicturePoint b, double halfWidth, const Bounds& box) {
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
  const PicturePoint a{obstacle.ax, obstacle.ay}, b{obstacle.bx, obstacle.by};
  for (std::int64_t column = CellIndex(reach.minX); column <= CellIndex(reach.maxX); ++column) {
    for (std::int64_t row = CellIndex(reach.minY); row <= CellIndex(reach.maxY); ++row) {
      const Bounds cell{column * kCellSize, row * kCellSize, (column + 1) * kCellSize, (row + 1) * kCellSize, false};
      // A long slanting segment goes only into the cells it crosses.
      if (obstacle.kind == Kind::segment && !SegmentCrossesBox(a, b, obstacle.halfWidth, cell)) continue;
      cells_[Key(column, row)].push_back(index);
    }
  }
}

void Obstacles::AddSegment(PicturePoint from, PicturePoint to, double halfWidth) {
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
    if (path->closed && box.width() <= kSmallShape && box.height() <= kSmallShape) {
      AddBox(box);
      return;
    }
    for (std::size_t i = 1; i < path->points.size(); ++i)
      AddSegment(path->points[i - 1], path->points[i], path->stroke.width / 2);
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

template <class Visit>
bool Obstacles::AnyIn(const Bounds& area, long& budget, Visit hits) const {
  ++look_;
  for (std::int64_t column = CellIndex(area.minX); column <= CellIndex(area.maxX); ++column) {
    for (std::int64_t row = CellIndex(area.minY); row <= CellIndex(area.maxY); ++row) {
      const auto cell = cells_.find(Key(column, row));
      if (cell == cells_.end()) continue;
      for (const std::uint32_t index : cell->second) {
        if (seen_[index] == look_) continue;
        seen_[index] = look_;
        if (--budget < 0 || hits(obstacles_[index])) return true;
      }
    }
  }
  return false;
}

bool Obstacles::IsFree(const Bounds& box, long& budget) const {
  return !AnyIn(box, budget, [&box](const Obstacle& obstacle) {
    if (obstacle.kind != Kind::segment) return box.Overlaps({obstacle.ax, obstacle.ay, obstacle.bx, obstacle.by, false});
    return SegmentCrossesBox({obstacle.ax, obstacle.ay}, {obstacle.bx, obstacle.by}, obstacle.halfWidth, box);
  });
}

bool Obstacles::SegmentMissesBoxes(PicturePoint from, PicturePoint to, long& budget) const {
  Bounds area;
  area.Include(from);
  area.Include(to);
  return !AnyIn(area, budget, [from, to](const Obstacle& obstacle) {
    return obstacle.kind == Kind::text &&
           SegmentCrossesBox(from, to, 0, {obstacle.ax, obstacle.ay, obstacle.bx, obstacle.by, false});
  });
}
