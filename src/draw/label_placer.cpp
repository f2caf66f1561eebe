#include "draw/label_placer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw/drawing_style.h"
#include "draw/text_box.h"

namespace {

// How far a label keeps from everything else.
constexpr double kClearance = 1.5;
// The rings a label with a leader line is tried on, and how many places each.
constexpr double kLeaderRings[] = {30, 46, 64, 86};
constexpr int kPlacesOnARing = 16;
constexpr double kLeaderWidth = 0.8;
// Beside a segment, the second row of places: beyond a foundation band or a
// row of arrows.
constexpr double kFartherBeside = 14;
Bounds Grown(Bounds box, double by) {
  box.minX -= by;
  box.minY -= by;
  box.maxX += by;
  box.maxY += by;
  return box;
}

// The point of `box` nearest to `point`.
PicturePoint NearestOnBox(const Bounds& box, PicturePoint point) {
  return {std::clamp(point.x, box.minX, box.maxX), std::clamp(point.y, box.minY, box.maxY)};
}

// A direction with its larger component scaled to 1: the side of a box that
// stands beyond a point in that direction.
Vec SideOf(Vec direction) {
  const double larger = std::max(std::fabs(direction.x), std::fabs(direction.y));
  return larger > 0 ? direction * (1 / larger) : Vec{1, 0};
}

// The directions of the places on a ring, from above right round.
const std::array<Vec, kPlacesOnARing>& RingDirections() {
  static const std::array<Vec, kPlacesOnARing> directions = [] {
    std::array<Vec, kPlacesOnARing> made;
    for (int k = 0; k < kPlacesOnARing; ++k) {
      const double angle = -std::numbers::pi / 4 + 2 * std::numbers::pi * k / kPlacesOnARing;
      made[static_cast<std::size_t>(k)] = {std::cos(angle), -std::sin(angle)};
    }
    return made;
  }();
  return directions;
}

}  // namespace

std::array<LabelPlace, 8> PlacesAround(PicturePoint point, double gap) {
  const double diagonal = gap;  // the box's corner clear of a round dot's box
  return {{{point + Vec{diagonal, -diagonal}, {1, -1}}, {point + Vec{gap, 0}, {1, 0}},
           {point + Vec{0, -gap}, {0, -1}},             {point + Vec{diagonal, diagonal}, {1, 1}},
           {point + Vec{0, gap}, {0, 1}},               {point + Vec{-gap, 0}, {-1, 0}},
           {point + Vec{-diagonal, -diagonal}, {-1, -1}}, {point + Vec{-diagonal, diagonal}, {-1, 1}}}};
}

std::array<LabelPlace, 20> PlacesBeside(PicturePoint a, PicturePoint b, Vec side, double gap) {
  std::array<LabelPlace, 20> places;
  std::size_t next = 0;
  for (const double farther : {0.0, kFartherBeside}) {
    for (const double share : {0.5, 1.0 / 3, 2.0 / 3, 0.2, 0.8}) {
      const PicturePoint along = a + (b - a) * share;
      for (const double sign : {1.0, -1.0}) {
        places[next++] = {along + side * ((gap + farther) * sign), SideOf(side * sign)};
      }
    }
  }
  return places;
}

Bounds BoxAt(const TextShape& text, const LabelPlace& place) {
  const double width = TextWidth(text.text.size(), text.size);
  const double height = TextAscent(text.size) + TextDescent(text.size);
  const PicturePoint centre = place.at + Vec{place.side.x * width / 2, place.side.y * height / 2};
  return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2, false};
}

bool LabelPlacer::Fits(const Bounds& box) { return !budget_.spent() && obstacles_.IsFree(Grown(box, kClearance), budget_); }

void LabelPlacer::Take(const TextShape& text, const Bounds& box, const ShapeSink& out) {
  out(CentredOn(text, {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2}));
  obstacles_.AddTextBox(box);
}

bool LabelPlacer::PlaceAtFirstFree(const Label& label, std::span<const LabelPlace> places, const ShapeSink& out) {
  for (const LabelPlace& place : places) {
    const Bounds box = BoxAt(label.text, place);
    if (!Fits(box)) continue;
    Take(label.text, box, out);
    return true;
  }
  return false;
}

bool LabelPlacer::Place(const Label& label, const ShapeSink& out) {
  budget_ = kLabelLookBudget;
  if (PlaceAtFirstFree(label, label.places, out)) return true;
  if (label.beside) {
    const Label::Beside& beside = *label.beside;
    if (PlaceAtFirstFree(label, PlacesBeside(beside.a, beside.b, beside.side, beside.gap), out)) return true;
  }
  if (label.around) {
    // Round the point, then a little farther out, before a leader line.
    for (const double gap : {label.around->gap, 2 * label.around->gap + 4}) {
      if (PlaceAtFirstFree(label, PlacesAround(label.around->point, gap), out)) return true;
    }
  }
  if (!label.parts.empty()) {
    bool placed = true;
    for (const Label& part : label.parts) placed = Place(part, out) && placed;
    return placed;
  }
  if (PlaceWithLeader(label, out)) return true;
  ++leftOut_;
  return false;
}

bool LabelPlacer::PlaceWithLeader(const Label& label, const ShapeSink& out) {
  for (const double radius : kLeaderRings) {
    for (const Vec direction : RingDirections()) {
      const Bounds box = BoxAt(label.text, {label.subject + direction * radius, SideOf(direction)});
      if (!Fits(box)) continue;
      const PicturePoint start = label.subject + direction * label.subjectRadius;
      const PicturePoint touch = NearestOnBox(box, start);
      const PicturePoint end = touch + Unit(start - touch) * (kClearance + 1);
      if (Length(end - start) < 4 || !obstacles_.SegmentMissesBoxes(start, end, budget_)) continue;
      const LineShape leader{start, end, {label.text.colour, kLeaderWidth, ""}};
      out(leader);
      obstacles_.Add(leader);
      Take(label.text, box, out);
      return true;
    }
  }
  return false;
}
