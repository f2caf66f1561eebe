#pragma once
// The loads of one load case on the picture: nodal forces as arrows whose
// length follows their size, moments as curved arrows, member loads as rows
// of small arrows, each with its value and unit.
#include <vector>

#include "draw/drawable_frame.h"
#include "draw/shapes.h"

// The length (pixels) of the arrow of a force of `size` kN, when the largest
// force of the case, `largest` kN, is drawn `longest` pixels long. Never
// shorter than kShortestForceArrow, so that a small force still shows its point.
inline constexpr double kShortestForceArrow = 14;
double ForceArrowLength(double size, double largest, double longest);

// The largest force component |Fx| or |Fy| of `loads` (0 when there is none).
double LargestForce(const std::vector<DrawableNodalLoad>& loads);

// The arrows of one nodal load at the node drawn at `node`.
Shapes NodalLoadShapes(const DrawableNodalLoad& load, PicturePoint node, double largestForce, double longestArrow);

// How many rows of arrows stand on each side of one member: a new row stands
// clear of those drawn before it on the same side.
struct MemberLoadRows {
  int onSide[5] = {};  // pointing right, left, up, down; and beside the member
};

// The arrow rows of one member load on the member drawn from `first` to
// `second`, clear of the rows already on it (which it counts in).
Shapes MemberLoadShapes(const DrawableMemberLoad& load, PicturePoint first, PicturePoint second, MemberLoadRows& rows);
