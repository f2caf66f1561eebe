#pragma once
// A node's restraint code drawn as engineers draw it: the fixed positions as
// one support symbol, every elastic ("C") position as a spring of its own.
#include "draw/shapes.h"
#include "structure/numeric_frame.h"

enum class SupportKind { none, clamp, pin, rollerY, rollerX, slidingClampY, slidingClampX, rotationOnly };

struct RestraintParts {
  SupportKind support = SupportKind::none;
  bool springX = false;  // "C" in the first position
  bool springY = false;  // "C" in the second
  bool coil = false;     // "C" in the third
  bool operator==(const RestraintParts&) const = default;
};

// The symbols that show `code`.
RestraintParts PartsOfRestraint(const RestraintCode& code);

// The sides of a node where its supports stand: `x` for those that hold the
// horizontal displacement (left or right), `y` for those that hold the
// vertical one (below or above), `clamp` for a clamp (the wall across the
// member it holds), `coil` for the end of a rotational spring. Unit vectors
// in the picture, toward the ground.
struct SupportSides {
  Vec x{-1, 0};
  Vec y{0, 1};
  Vec clamp{0, 1};
  Vec coil{-0.7071, 0.7071};
  // Where every side the symbol could take is crossed by a member, the
  // symbol stands this far out on a short link, clear of them.
  Vec xOffset{};
  Vec yOffset{};
};

// The sides of a node whose members leave it in the directions `members`
// (unit vectors in the picture): each support on a side no member takes.
SupportSides SidesAwayFrom(const std::vector<Vec>& members);

// The symbols of `code` at `node`, on the sides `sides`.
Shapes RestraintSymbols(PicturePoint node, const RestraintCode& code, const SupportSides& sides);
