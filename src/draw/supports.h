#pragma once
// A node's restraint code drawn as engineers draw it: the fixed positions as
// one support symbol, every elastic ("C") position as a spring of its own.
#include <string_view>

#include "draw/shapes.h"

enum class SupportKind { none, clamp, pin, rollerY, rollerX, slidingClampY, slidingClampX, rotationOnly };

struct RestraintParts {
  SupportKind support = SupportKind::none;
  bool springX = false;  // "C" in the first position
  bool springY = false;  // "C" in the second
  bool coil = false;     // "C" in the third
  bool operator==(const RestraintParts&) const = default;
};

// The parts of `code` (x displacement, y displacement, rotation; "1" fixed,
// "C" elastic, anything else free).
RestraintParts PartsOfRestraint(std::string_view code);

// The symbols of `code` at `node`: supports of the x displacement stand on
// the side `xSide`, those of the y displacement on the side `ySide` (unit
// vectors in the picture, the ground's side).
Shapes RestraintSymbols(PicturePoint node, std::string_view code, Vec xSide, Vec ySide);
