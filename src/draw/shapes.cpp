/*
 * Does the arithmetic on picture points and directions, joins lists of shapes, measures them and
 * moves them. BoundsOf and Translate test which kind of Shape they hold, with text as the last
 * case, and their list forms go shape by shape. Boxes grow through Bounds::Include, whose empty
 * flag keeps the unused zero corners out of the result.
 */
#include "draw/shapes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "draw/text_box.h"

double Length(Vec vec) { return std::hypot(vec.x, vec.y); }

Vec Unit(Vec vec) {
  const double length = Length(vec);
  // Written as a negation so that a NaN length takes the fallback too.
  if (!(length > 0) || !std::isfinite(length)) return {0, 1};
  return {vec.x / length, vec.y / length};
}

PicturePoint Midpoint(PicturePoint a, PicturePoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

void Emit(const ShapeSink& sink, const Shapes& shapes) {
  for (const Shape& shape : shapes) sink(shape);
}

void Append(Shapes& shapes, const Shapes& more) { shapes.insert(shapes.end(), more.begin(), more.end()); }

void Append(Shapes& shapes, Shapes&& more) {
  // With nothing to keep, the whole vector is taken over; otherwise the shapes are moved one by
  // one, which spares copying path points and texts.
  if (shapes.empty()) {
    shapes = std::move(more);
    return;
  }
  shapes.insert(shapes.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  more = {};
}

void Bounds::Include(PicturePoint point, double reach) {
  // The first point replaces the zero corners; minima taken with them would stretch the box to the
  // origin.
  if (empty) {
    *this = {point.x - reach, point.y - reach, point.x + reach, point.y + reach, false};
    return;
  }
  minX = std::min(minX, point.x - reach);
  minY = std::min(minY, point.y - reach);
  maxX = std::max(maxX, point.x + reach);
  maxY = std::max(maxY, point.y + reach);
}

void Bounds::Include(const Bounds& other) {
  if (other.empty) return;
  Include(PicturePoint{other.minX, other.minY});
  Include(PicturePoint{other.maxX, other.maxY});
}

bool Bounds::Overlaps(const Bounds& other) const {
  // Strict comparisons: boxes that only share an edge do not overlap.
  return !empty && !other.empty && minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
}

Bounds BoundsOf(const Shape& shape) {
  Bounds bounds;
  if (const auto* line = std::get_if<LineShape>(&shape)) {
    bounds.Include(line->from, line->stroke.width / 2);
    bounds.Include(line->to, line->stroke.width / 2);
  } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
    bounds.Include(circle->centre, circle->radius + circle->stroke.width / 2);
  } else if (const auto* path = std::get_if<PathShape>(&shape)) {
    for (const PicturePoint point : path->points) bounds.Include(point, path->stroke.width / 2);
  } else {
    // Text is the one kind left; a new kind of Shape without its own branch would make std::get
    // throw here.
    bounds = TextBox(std::get<TextShape>(shape));
  }
  return bounds;
}

Bounds BoundsOf(const Shapes& shapes) {
  Bounds bounds;
  for (const Shape& shape : shapes) bounds.Include(BoundsOf(shape));
  return bounds;
}

void Translate(Shape& shape, Vec step) {
  if (auto* line = std::get_if<LineShape>(&shape)) {
    line->from = line->from + step;
    line->to = line->to + step;
  } else if (auto* circle = std::get_if<CircleShape>(&shape)) {
    circle->centre = circle->centre + step;
  } else if (auto* path = std::get_if<PathShape>(&shape)) {
    for (PicturePoint& point : path->points) point = point + step;
  } else {
    std::get<TextShape>(shape).position = std::get<TextShape>(shape).position + step;
  }
}

void Translate(Shapes& shapes, Vec step) {
  for (Shape& shape : shapes) Translate(shape, step);
}
