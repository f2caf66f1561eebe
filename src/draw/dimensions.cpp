/*
 * Builds the dimension chains and the scale bar as shapes plus labels that carry candidate places
 * for their text. A chain's positions come in pixels; they are first thinned by ChainPositions so
 * that the lengths have room, then Chain draws the line, the ticks and one length per gap. Lengths
 * are measured back from the pixels with the scale, so the scale passed in must be the one the
 * positions were drawn with, and above zero.
 */
#include "draw/dimensions.h"

#include <algorithm>
#include <cmath>

#include "draw/drawing_style.h"
#include "draw/labels.h"
#include "draw/text_box.h"

namespace {

constexpr double kTickHalf = 5;
constexpr double kHeight = 6;  // of the scale bar
constexpr double kTextGap = 3;
// Positions nearer than this (pixels) are one.
constexpr double kSamePosition = 0.5;

Stroke DimensionStroke(double width = 1) { return {kDimensionColour, width, ""}; }

Label DimensionLabel(std::string text, std::vector<LabelPlace> places, PicturePoint subject) {
  Label label;
  label.text = {{}, std::move(text), kDimensionTextSize, kDimensionColour, TextAnchor::middle, false, false};
  label.places = std::move(places);
  label.subject = subject;
  return label;
}

// The room a length text needs between two ticks.
double RoomFor(double metres, bool across) {
  // Lengths along a vertical chain stand one above the other, so the height of the text counts
  // there and not its width.
  if (across) return TextAscent(kDimensionTextSize) + TextDescent(kDimensionTextSize) + 2 * kTextGap + 2;
  return TextWidth(MetresText(metres).size(), kDimensionTextSize) + 2 * kTextGap + 4;
}

// A tick across the chain at `at`: a short stroke across and a slash.
void AddTick(Shapes& shapes, PicturePoint at, Vec along) {
  const Vec across = QuarterTurn(along);
  shapes.push_back(LineShape{at - across * kTickHalf, at + across * kTickHalf, DimensionStroke()});
  // Unit makes the diagonal one pixel long before it is scaled, so the slash reaches 4.5 pixels to
  // each side of the point.
  const Vec slash = Unit(along + across * -1) * (kTickHalf * 0.9);
  shapes.push_back(LineShape{at - slash, at + slash, DimensionStroke(1.6)});
}

DimensionDrawing Chain(const std::vector<PicturePoint>& points, Vec along, Vec textSide, double pixelsPerMetre) {
  DimensionDrawing drawing;
  if (points.size() < 2) return drawing;
  drawing.shapes.push_back(LineShape{points.front(), points.back(), DimensionStroke()});
  for (const PicturePoint point : points) AddTick(drawing.shapes, point, along);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const PicturePoint middle = Midpoint(points[i - 1], points[i]);
    // Measured between the points that were kept, so a length spans the positions dropped in
    // between and the lengths still add up to the whole chain.
    const double metres = Length(points[i] - points[i - 1]) / pixelsPerMetre;
    // The side asked for comes first, the opposite side of the line second.
    drawing.labels.push_back(
        DimensionLabel(MetresText(metres), {{middle + textSide * kTextGap, textSide}, {middle - textSide * kTextGap, textSide * -1}}, middle));
  }
  return drawing;
}

}  // namespace

// Keeps a position only when the length back to the last kept one has room for its text. With 30
// pixels needed, 0, 10, 100 and 105 first give 0 and 100; then 105 closes the chain in place of
// 100, which leaves 0 and 105.
std::vector<double> ChainPositions(std::vector<double> positions, double metresPerPixel, bool across) {
  std::sort(positions.begin(), positions.end());
  std::vector<double> kept;
  for (const double position : positions) {
    if (!kept.empty() && position - kept.back() < kSamePosition) continue;
    if (kept.empty() || position - kept.back() >= RoomFor((position - kept.back()) * metresPerPixel, across)) {
      kept.push_back(position);
    }
  }
  // The last position always closes the chain: it takes the place of the
  // one kept before it when they stand too near.
  if (!positions.empty() && !kept.empty() && positions.back() - kept.back() >= kSamePosition) {
    // The first position is not given up: with only two positions, both ends stay even if the text
    // between them has too little room.
    if (kept.size() > 1) kept.pop_back();
    kept.push_back(positions.back());
  }
  return kept;
}

DimensionDrawing HorizontalChain(const std::vector<double>& xs, double y, double pixelsPerMetre) {
  std::vector<PicturePoint> points;
  for (const double x : ChainPositions(xs, 1 / pixelsPerMetre, false)) points.push_back({x, y});
  // The picture's y runs downward, so {0, -1} puts the lengths above the line.
  return Chain(points, {1, 0}, {0, -1}, pixelsPerMetre);
}

DimensionDrawing VerticalChain(const std::vector<double>& ys, double x, double pixelsPerMetre) {
  std::vector<PicturePoint> points;
  for (const double y : ChainPositions(ys, 1 / pixelsPerMetre, true)) points.push_back({x, y});
  return Chain(points, {0, 1}, {-1, 0}, pixelsPerMetre);
}

DimensionDrawing ScaleBar(PicturePoint origin, double pixelsPerMetre) {
  // The round length (1, 2 or 5 times a power of ten) nearest to 100 pixels.
  const double base = std::pow(10.0, std::floor(std::log10(100 / pixelsPerMetre)));
  // The base is the power of ten that takes at most 100 pixels; the step of 10 is tried as well
  // because the next power can be nearer. At 40 pixels per metre the base is 1 m and 2 m wins with
  // 80 pixels; at 12 the base is again 1 m, but 10 m wins with 120 pixels against 60 for 5 m.
  double metres = base;
  for (const double step : {2.0, 5.0, 10.0}) {
    if (std::fabs(base * step * pixelsPerMetre - 100) < std::fabs(metres * pixelsPerMetre - 100)) metres = base * step;
  }
  const double length = metres * pixelsPerMetre;
  DimensionDrawing drawing;
  const PicturePoint half = origin + Vec{length / 2, 0};
  const PicturePoint end = origin + Vec{length, 0};
  // The first half is filled with the dimension colour and the second with white, so the middle of
  // the bar can be read as half its length.
  drawing.shapes.push_back(PathShape{{origin, half, half + Vec{0, kHeight}, origin + Vec{0, kHeight}}, true,
                                     kDimensionColour, DimensionStroke()});
  drawing.shapes.push_back(PathShape{{half, end, end + Vec{0, kHeight}, half + Vec{0, kHeight}}, true, kWhite,
                                     DimensionStroke()});
  const auto below = [](PicturePoint at) { return LabelPlace{at + Vec{0, kHeight + kTextGap}, {0, 1}}; };
  drawing.labels.push_back(DimensionLabel("0", {below(origin)}, origin));
  drawing.labels.push_back(DimensionLabel(MetresText(metres) + " m", {below(end)}, end));
  // Subtracting the negative half height moves the place down, to the middle of the bar's left
  // edge.
  drawing.labels.push_back(DimensionLabel("scala", {{origin - Vec{kTextGap + 2, -kHeight / 2}, {-1, 0}}}, origin));
  return drawing;
}
