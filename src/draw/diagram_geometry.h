#pragma once
// The geometry of the results' drawing as pure functions of a member's ends on
// the picture and of values along it: a diagram's outline, and the deformed
// member's curve in the frame's metres.
//
// In a member's own axes x' runs from its first end to its second and y'
// stands a quarter turn counter-clockwise from x' (in the frame, y upward).
// M is positive where it stretches the fibre on the side of negative y', so
// a moment diagram drawn on the side of −y' for positive values always stands
// on the side of the stretched fibre.
#include <vector>

#include "draw/shapes.h"
#include "structure/model_values.h"

// The direction of the member's +y' on the picture (y downward there).
Vec AcrossOnPicture(PicturePoint first, PicturePoint second);

// A value at a distance x (m) from the member's first end.
struct MemberValue {
  double x = 0;
  double value = 0;
};

// The closed outline of a diagram over the member drawn from `first` to
// `second` (`length` m long): along the member from its first end to its
// second, then back through the ordinates, a value v drawn `v · pixelsPerUnit`
// pixels towards `positiveSide` (a unit vector). `values` run from x = 0 to
// x = length.
std::vector<PicturePoint> DiagramOutline(PicturePoint first, PicturePoint second, double length,
                                         const std::vector<MemberValue>& values, double pixelsPerUnit,
                                         Vec positiveSide);

// The tip of the ordinate of `value` at `x`.
PicturePoint OrdinateTip(PicturePoint first, PicturePoint second, double length, MemberValue value,
                         double pixelsPerUnit, Vec positiveSide);

// A member's displacement at a distance x from its first end, member axes (m).
struct MemberDisplacement {
  double x = 0;
  double along = 0;   // x'
  double across = 0;  // y'
};

// The deformed member from `a` to `b` (frame metres): each point of the
// member moved by its displacement times `factor`.
std::vector<Point> DeformedCurve(Point a, Point b, const std::vector<MemberDisplacement>& displacements,
                                      double factor);

// The displacement along x' at `x` of a bar of `length` whose ends move `first`
// and `second` along it, under `load` kN/m along x', axial stiffness EA `axial`
// kN: the straight line between the ends plus the bar's own stretch.
double AlongDisplacement(double first, double second, double length, double load, double axial, double x);

// A displacement (frame axes) in the axes of the member from `a` to `b`.
MemberDisplacement InMemberAxes(Point a, Point b, double ux, double uy);
