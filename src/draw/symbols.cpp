/*
 * Builds the drawing's support, spring and load symbols as lists of shapes. Each works in two
 * directions, the one given and its quarter turn, so one set of pixel distances serves for every
 * orientation. The distances are chained so that a symbol's parts touch: a part starts where the
 * one before it ends, and the hatched ground comes at the far end. Clamp, Pin, Roller and
 * SlidingClamp use the direction as given and need a unit vector, while the springs, the rotation
 * restraint and the load arrows scale it themselves. Order in a list matters, since later shapes
 * are painted over earlier ones.
 */
#include "draw/symbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw/drawing_style.h"

namespace {

Stroke SupportStroke(double width = kSupportStrokeWidth) { return {kSupportColour, width, ""}; }

LineShape SupportLine(PicturePoint from, PicturePoint to, double width = kSupportStrokeWidth) {
  return {from, to, SupportStroke(width)};
}

// A ground line across `towardGround` at `base`, `halfWidth` to each side,
// hatched on the ground's side.
Shapes Ground(PicturePoint base, Vec towardGround, double halfWidth, double hatchDepth = 6) {
  // For ground below, (0, 1), this is (-1, 0): positive offsets lie to the left on the picture.
  const Vec across = QuarterTurn(towardGround);
  Shapes shapes{SupportLine(base - across * halfWidth, base + across * halfWidth, 2)};
  constexpr double kHatchStep = 5;
  // The hatches lean toward negative offsets, so the first starts one step in: with a half width
  // of 14 and depth 6 it runs from -9 to -15, where one from -14 would reach -20. The 0.01 keeps
  // the last hatch when rounding puts it just past the end.
  for (double offset = -halfWidth + kHatchStep; offset <= halfWidth + 0.01; offset += kHatchStep) {
    const PicturePoint start = base + across * offset;
    shapes.push_back(SupportLine(start, start + towardGround * hatchDepth - across * hatchDepth, 1));
  }
  return shapes;
}

// A triangle with its apex at `apex`, its base `height` along `towardGround`.
PathShape Triangle(PicturePoint apex, Vec towardGround, double height, double halfBase) {
  const Vec across = QuarterTurn(towardGround);
  const PicturePoint base = apex + towardGround * height;
  return {{apex, base + across * halfBase, base - across * halfBase}, true, kWhite, SupportStroke()};
}

CircleShape Wheel(PicturePoint centre, double radius) { return {centre, radius, kWhite, SupportStroke(1.2)}; }

// Two wheels touching the line through `top` across `towardGround`.
Shapes Wheels(PicturePoint top, Vec towardGround, double spacing, double radius) {
  const Vec across = QuarterTurn(towardGround);
  // One radius beyond `top`, so that the wheels' rims touch the line.
  const PicturePoint centre = top + towardGround * radius;
  return {Wheel(centre + across * spacing, radius), Wheel(centre - across * spacing, radius)};
}

// A point on a circle round `centre`, at the angle `angle` counted
// counterclockwise on the picture from the right.
PicturePoint OnCircle(PicturePoint centre, double radius, double angle) {
  // The sine is subtracted because y runs downward: a quarter turn gives the point above the
  // centre.
  return {centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle)};
}

// The filled point of an arrow at `tip`, pointing along `direction`.
PathShape ArrowHead(PicturePoint tip, Vec direction, double length, double halfWidth, const char* colour) {
  const Vec along = Unit(direction);
  const Vec across = QuarterTurn(along);
  const PicturePoint back = tip - along * length;
  return {{tip, back + across * halfWidth, back - across * halfWidth}, true, colour, {colour, 1, ""}};
}

}  // namespace

Shapes Clamp(PicturePoint node, Vec towardGround) {
  const Vec across = QuarterTurn(towardGround);
  Shapes shapes = Ground(node, towardGround, 18, 9);
  // Drawn over the ground's thinner line, between the same ends, as the thick face of the wall.
  shapes.push_back(SupportLine(node - across * 18, node + across * 18, 3.5));
  return shapes;
}

Shapes Pin(PicturePoint node, Vec towardGround) {
  Shapes shapes{Triangle(node, towardGround, 15, 9)};
  // The ground starts at the triangle's height, 15, so its base rests on the line.
  Append(shapes, Ground(node + towardGround * 15, towardGround, 14));
  return shapes;
}

Shapes Roller(PicturePoint node, Vec towardGround) {
  Shapes shapes{Triangle(node, towardGround, 12, 9)};
  Append(shapes, Wheels(node + towardGround * 12, towardGround, 5, 3));
  // 12 for the triangle and 6 for the wheels' diameter put the ground at 18; a change to either
  // must be carried over here.
  Append(shapes, Ground(node + towardGround * 18, towardGround, 14));
  return shapes;
}

Shapes SlidingClamp(PicturePoint node, Vec towardGround) {
  const Vec across = QuarterTurn(towardGround);
  Shapes shapes{SupportLine(node - across * 14, node + across * 14, 3.5)};
  // The plate is 3.5 thick and centred on the node, so the wheels start at its lower edge, 1.75;
  // their diameter of 7 then puts the ground at 8.75.
  Append(shapes, Wheels(node + towardGround * 1.75, towardGround, 8, 3.5));
  Append(shapes, Ground(node + towardGround * 8.75, towardGround, 15));
  return shapes;
}

Shapes RotationOnlyRestraint(PicturePoint node, Vec towardGround) {
  // Scaled to 8, and `across` with it, so the corners below form a square of side 16 round the
  // node. They are listed in order round it; swapping two neighbours would make the outline cross
  // itself.
  const Vec along = Unit(towardGround) * 8;
  const Vec across = QuarterTurn(along);
  PathShape square{{node + along + across, node + along - across, node - along - across, node - along + across},
                   true, "none", SupportStroke(2)};
  return {square, SupportLine(node + along + across, node - along - across, 1),
          SupportLine(node + along - across, node - along + across, 1)};
}

Shapes DisplacementSpring(PicturePoint node, Vec towardGround) {
  const Vec along = Unit(towardGround);
  const Vec across = QuarterTurn(along);
  constexpr double kLead = 6;
  constexpr double kCoilLength = 24;
  constexpr int kTurns = 6;
  PathShape zigzag{{node + along * 4, node + along * kLead}, false, "none", SupportStroke()};
  for (int i = 0; i < kTurns; ++i) {
    // Each peak sits in the middle of its sixth of the coil: at 8, 12, 16, 20, 24 and 28 from the
    // node, by turns 5 to either side. The line then returns to the axis at 30 and meets the
    // ground at 36.
    const double at = kLead + kCoilLength * (i + 0.5) / kTurns;
    zigzag.points.push_back(node + along * at + across * (i % 2 == 0 ? 5.0 : -5.0));
  }
  const double end = kLead + kCoilLength;
  zigzag.points.push_back(node + along * end);
  zigzag.points.push_back(node + along * (end + kLead));
  Shapes shapes{zigzag};
  Append(shapes, Ground(node + along * (end + kLead), along, 10));
  return shapes;
}

Shapes RotationalSpring(PicturePoint node, Vec towardGround) {
  const Vec along = Unit(towardGround);
  // The sign of y is turned to suit OnCircle's angles: a direction straight down, (0, 1), gives
  // minus a quarter turn.
  const double endAngle = std::atan2(-along.y, along.x);
  constexpr double kTurns = 1.5;
  constexpr double kInner = 7;
  constexpr double kOuter = 15;
  constexpr int kSteps = 48;
  PathShape coil{{}, false, "none", SupportStroke()};
  for (int i = 0; i <= kSteps; ++i) {
    const double share = static_cast<double>(i) / kSteps;
    // Counted back from the end, so that the spiral arrives exactly on the ground's direction: it
    // starts 1.5 turns earlier at radius 7 and ends at radius 15, from where the straight tail
    // runs on to 20.
    const double angle = endAngle - 2 * std::numbers::pi * kTurns * (1 - share);
    coil.points.push_back(OnCircle(node, kInner + (kOuter - kInner) * share, angle));
  }
  coil.points.push_back(node + along * (kOuter + 5));
  Shapes shapes{coil};
  Append(shapes, Ground(node + along * (kOuter + 5), along, 8));
  return shapes;
}

Shapes ForceArrow(PicturePoint head, Vec direction, double length, const char* colour) {
  const Vec along = Unit(direction);
  // An arrow shorter than 9 becomes all head, so the point never reaches back beyond the tail.
  const double headLength = std::min(9.0, length);
  // The shaft stops inside the head, so its round end does not blunt the tip: with length 40 it
  // runs from 40 to 7.2 behind the tip, and the head covers the last 9.
  return {LineShape{head - along * length, head - along * (headLength * 0.8), {colour, 2, ""}},
          ArrowHead(head, along, headLength, 4, colour)};
}

Shapes MomentArrow(PicturePoint centre, double radius, bool counterclockwise, const char* colour) {
  // Three quarters of a circle, open at the bottom left, where supports stand.
  const double first = counterclockwise ? -std::numbers::pi / 4 : 5 * std::numbers::pi / 4;
  // Counterclockwise runs from -45 to 225 degrees, clockwise from 225 back to -45; both pass over
  // the top, and only the end that carries the head changes.
  const double sweep = (counterclockwise ? 1 : -1) * 1.5 * std::numbers::pi;
  constexpr int kSteps = 36;
  PathShape arc{{}, false, "none", {colour, 2, ""}};
  for (int i = 0; i <= kSteps; ++i) arc.points.push_back(OnCircle(centre, radius, first + sweep * i / kSteps));
  const double last = first + sweep;
  // The tangent of the arc at its end, in the sense of the moment.
  const double sense = counterclockwise ? 1 : -1;
  const Vec tangent{-std::sin(last) * sense, -std::cos(last) * sense};
  // The tip lies 4 past the arc's end and the head is 9 long, so its back covers the last stretch
  // of the arc.
  return {arc, ArrowHead(OnCircle(centre, radius, last) + tangent * 4, tangent, 9, 4.5, colour)};
}

Shapes DistributedLoadArrows(PicturePoint from, PicturePoint to, Vec direction, double arrowLength, const char* colour) {
  const Vec along = Unit(direction);
  const Vec tail = along * arrowLength;
  const double length = Length(to - from);
  // Arrows stand about 22 apart: a length of 100 gives 5 gaps and 6 arrows. The minimum of 2 also
  // keeps the division below from being by zero on a very short stretch.
  const int gaps = std::max(2, static_cast<int>(std::lround(length / 22)));
  // The line that joins the arrows' tails, parallel to the loaded stretch.
  Shapes shapes{LineShape{from - tail, to - tail, {colour, 1.5, ""}}};
  for (int i = 0; i <= gaps; ++i) {
    const PicturePoint head = from + (to - from) * (static_cast<double>(i) / gaps);
    // Ends 5 before the tip, inside the head of length 6, so that no gap shows between them.
    shapes.push_back(LineShape{head - tail, head - along * 5, {colour, 1.2, ""}});
    shapes.push_back(ArrowHead(head, along, 6, 3, colour));
  }
  return shapes;
}
