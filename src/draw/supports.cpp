#include "draw/supports.h"

#include <algorithm>
#include <cmath>

#include "draw/drawing_style.h"
#include "draw/symbols.h"

namespace {

SupportKind FixedSupport(bool x, bool y, bool rotation) {
  if (x && y) return rotation ? SupportKind::clamp : SupportKind::pin;
  if (y) return rotation ? SupportKind::slidingClampY : SupportKind::rollerY;
  if (x) return rotation ? SupportKind::slidingClampX : SupportKind::rollerX;
  return rotation ? SupportKind::rotationOnly : SupportKind::none;
}

// How far a symbol's side is taken by the members: the largest cosine
// between the side and a member's direction (1: a member runs straight there).
double Taken(Vec side, const std::vector<Vec>& members) {
  double taken = -1;
  for (const Vec member : members) taken = std::max(taken, side.x * member.x + side.y * member.y);
  return taken;
}

// A side no member runs into (within about 40 degrees).
constexpr double kTaken = 0.75;
// How far out a symbol stands on its link when both its sides are taken.
constexpr double kLinkLength = 26;

// Of the two opposite sides `preferred` and its reverse, the one free of
// members (the preferred one when both are); when both are taken, the
// preferred side and an offset across it, to the freer of the other two.
Vec FreeSide(Vec preferred, const std::vector<Vec>& members, Vec& offset) {
  const Vec other = preferred * -1;
  if (Taken(preferred, members) < kTaken) return preferred;
  if (Taken(other, members) < kTaken) return other;
  const Vec across = QuarterTurn(preferred);
  offset = (Taken(across, members) <= Taken(across * -1, members) ? across : across * -1) * kLinkLength;
  return Taken(preferred, members) <= Taken(other, members) ? preferred : other;
}

// The axis direction most opposite to the members: a clamp is a wall across
// the member it holds.
Vec AwayFromMembers(const std::vector<Vec>& members) {
  const Vec sides[] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
  Vec best = sides[0];
  double bestTaken = Taken(best, members);
  for (const Vec side : sides) {
    const double taken = Taken(side, members);
    if (taken < bestTaken - 1e-9) {
      best = side;
      bestTaken = taken;
    }
  }
  return best;
}

Shapes SupportSymbol(SupportKind kind, PicturePoint node, const SupportSides& sides) {
  switch (kind) {
    case SupportKind::clamp: return Clamp(node, sides.clamp);
    case SupportKind::pin: return Pin(node + sides.yOffset, sides.y);
    case SupportKind::rollerY: return Roller(node + sides.yOffset, sides.y);
    case SupportKind::rollerX: return Roller(node + sides.xOffset, sides.x);
    case SupportKind::slidingClampY: return SlidingClamp(node + sides.yOffset, sides.y);
    case SupportKind::slidingClampX: return SlidingClamp(node + sides.xOffset, sides.x);
    case SupportKind::rotationOnly: return RotationOnlyRestraint(node, sides.y);
    case SupportKind::none: break;
  }
  return {};
}

// The short link from the node to a symbol that stands out on its side.
void AddLink(Shapes& shapes, PicturePoint node, Vec offset) {
  if (offset.x == 0 && offset.y == 0) return;
  shapes.push_back(LineShape{node, node + offset, {kSupportColour, 2, ""}});
  shapes.push_back(CircleShape{node + offset, 2.5, kWhite, {kSupportColour, 1.2, ""}});
}

bool Uses(SupportKind kind, std::initializer_list<SupportKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

RestraintParts PartsOfRestraint(const RestraintCode& code) {
  const auto fixed = [&code](Direction direction) { return code.at(direction) == Hold::fixed; };
  const auto spring = [&code](Direction direction) { return code.at(direction) == Hold::spring; };
  return {FixedSupport(fixed(Direction::x), fixed(Direction::y), fixed(Direction::rotation)), spring(Direction::x),
          spring(Direction::y), spring(Direction::rotation)};
}

SupportSides SidesAwayFrom(const std::vector<Vec>& members) {
  SupportSides sides;
  // Supports of the x displacement stand on the left unless a member runs
  // there; those of the y one below unless the node hangs from its members.
  sides.x = FreeSide({-1, 0}, members, sides.xOffset);
  sides.y = FreeSide({0, 1}, members, sides.yOffset);
  sides.clamp = AwayFromMembers(members);
  sides.coil = Unit(sides.x + sides.y * -1);
  if (Taken(sides.coil, members) > kTaken) sides.coil = sides.coil * -1;
  return sides;
}

Shapes RestraintSymbols(PicturePoint node, const RestraintCode& code, const SupportSides& sides) {
  const RestraintParts parts = PartsOfRestraint(code);
  Shapes shapes;
  if (Uses(parts.support, {SupportKind::pin, SupportKind::rollerY, SupportKind::slidingClampY}))
    AddLink(shapes, node, sides.yOffset);
  if (Uses(parts.support, {SupportKind::rollerX, SupportKind::slidingClampX})) AddLink(shapes, node, sides.xOffset);
  Append(shapes, SupportSymbol(parts.support, node, sides));
  if (parts.springX) Append(shapes, DisplacementSpring(node, sides.x));
  if (parts.springY) Append(shapes, DisplacementSpring(node, sides.y));
  if (parts.coil) Append(shapes, RotationalSpring(node, sides.coil));
  return shapes;
}
