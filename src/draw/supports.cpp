#include "draw/supports.h"

#include "draw/symbols.h"

namespace {

char Position(std::string_view code, std::size_t index) { return index < code.size() ? code[index] : '0'; }

SupportKind FixedSupport(bool x, bool y, bool rotation) {
  if (x && y) return rotation ? SupportKind::clamp : SupportKind::pin;
  if (y) return rotation ? SupportKind::slidingClampY : SupportKind::rollerY;
  if (x) return rotation ? SupportKind::slidingClampX : SupportKind::rollerX;
  return rotation ? SupportKind::rotationOnly : SupportKind::none;
}

Shapes SupportSymbol(SupportKind kind, PicturePoint node, Vec xSide, Vec ySide) {
  switch (kind) {
    case SupportKind::clamp: return Clamp(node, ySide);
    case SupportKind::pin: return Pin(node, ySide);
    case SupportKind::rollerY: return Roller(node, ySide);
    case SupportKind::rollerX: return Roller(node, xSide);
    case SupportKind::slidingClampY: return SlidingClamp(node, ySide);
    case SupportKind::slidingClampX: return SlidingClamp(node, xSide);
    case SupportKind::rotationOnly: return RotationOnlyRestraint(node, ySide);
    case SupportKind::none: break;
  }
  return {};
}

}  // namespace

RestraintParts PartsOfRestraint(std::string_view code) {
  const char x = Position(code, 0);
  const char y = Position(code, 1);
  const char rotation = Position(code, 2);
  return {FixedSupport(x == '1', y == '1', rotation == '1'), x == 'C', y == 'C', rotation == 'C'};
}

Shapes RestraintSymbols(PicturePoint node, std::string_view code, Vec xSide, Vec ySide) {
  const RestraintParts parts = PartsOfRestraint(code);
  Shapes shapes = SupportSymbol(parts.support, node, xSide, ySide);
  if (parts.springX) Append(shapes, DisplacementSpring(node, xSide));
  if (parts.springY) Append(shapes, DisplacementSpring(node, ySide));
  // The coil's end is held away from the supports' sides.
  if (parts.coil) Append(shapes, RotationalSpring(node, Unit(xSide + ySide * -1)));
  return shapes;
}
