#include "draw/shapes.h"

#include <algorithm>
#include <cmath>

double Length(Vec vec) { return std::hypot(vec.x, vec.y); }

Vec Unit(Vec vec) {
  const double length = Length(vec);
  if (!(length > 0) || !std::isfinite(length)) return {0, 1};
  return {vec.x / length, vec.y / length};
}

PicturePoint Midpoint(PicturePoint a, PicturePoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

void Append(Shapes& shapes, const Shapes& more) { shapes.insert(shapes.end(), more.begin(), more.end()); }

namespace {

void Include(Bounds& bounds, PicturePoint point, double reach) {
  if (bounds.empty) {
    bounds = {point.x - reach, point.y - reach, point.x + reach, point.y + reach, false};
    return;
  }
  bounds.minX = std::min(bounds.minX, point.x - reach);
  bounds.minY = std::min(bounds.minY, point.y - reach);
  bounds.maxX = std::max(bounds.maxX, point.x + reach);
  bounds.maxY = std::max(bounds.maxY, point.y + reach);
}

// Letters are about this wide and high, as shares of the font size.
constexpr double kLetterWidth = 0.66;
constexpr double kLetterHeight = 0.8;

void IncludeText(Bounds& bounds, const TextShape& text) {
  const double width = kLetterWidth * text.size * static_cast<double>(text.text.size());
  double start = 0;  // along the base line, from the position
  if (text.anchor == TextAnchor::middle) start = -width / 2;
  if (text.anchor == TextAnchor::end) start = -width;
  const double above = kLetterHeight * text.size;
  const double below = 0.25 * text.size;
  if (text.upright) {  // the base line runs upward, the letters stand to its left
    Include(bounds, {text.position.x - above, text.position.y - start - width}, 0);
    Include(bounds, {text.position.x + below, text.position.y - start}, 0);
    return;
  }
  Include(bounds, {text.position.x + start, text.position.y - above}, 0);
  Include(bounds, {text.position.x + start + width, text.position.y + below}, 0);
}

}  // namespace

Bounds BoundsOf(const Shapes& shapes) {
  Bounds bounds;
  for (const Shape& shape : shapes) {
    if (const auto* line = std::get_if<LineShape>(&shape)) {
      Include(bounds, line->from, line->stroke.width / 2);
      Include(bounds, line->to, line->stroke.width / 2);
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
      Include(bounds, circle->centre, circle->radius + circle->stroke.width / 2);
    } else if (const auto* path = std::get_if<PathShape>(&shape)) {
      for (const PicturePoint point : path->points) Include(bounds, point, path->stroke.width / 2);
    } else {
      IncludeText(bounds, std::get<TextShape>(shape));
    }
  }
  return bounds;
}

void Translate(Shapes& shapes, Vec step) {
  for (Shape& shape : shapes) {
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
}
