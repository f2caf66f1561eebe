#pragma once
// The symbols of the drawing, as engineers draw them. Each is a function of a
// point and a direction and gives its shapes; sizes are in pixels, so the
// symbols look the same whatever the frame's scale.

#include "draw/shapes.h"

// Supports stand at `node` with the ground on the side `towardGround` (a unit
// vector in the picture).
Shapes Clamp(PicturePoint node, Vec towardGround);         // fully fixed: a hatched base
Shapes Pin(PicturePoint node, Vec towardGround);           // a triangle on hatched ground
Shapes Roller(PicturePoint node, Vec towardGround);        // a triangle on wheels: free across `towardGround`
Shapes SlidingClamp(PicturePoint node, Vec towardGround);  // a base plate on wheels: no rotation, free across
Shapes RotationOnlyRestraint(PicturePoint node, Vec towardGround);  // a square round the node
// An elastic restraint of the displacement along `towardGround`: a zigzag.
Shapes DisplacementSpring(PicturePoint node, Vec towardGround);
// An elastic restraint of the rotation: a coil round the node, its end held
// on the side `towardGround`.
Shapes RotationalSpring(PicturePoint node, Vec towardGround);

// A straight arrow whose point is at `head`, pointing along `direction`, its
// tail `length` pixels back.
Shapes ForceArrow(PicturePoint head, Vec direction, double length, const char* colour);
// A curved arrow round `centre` of radius `radius`: counterclockwise as seen
// on the picture when `counterclockwise`, else clockwise.
Shapes MomentArrow(PicturePoint centre, double radius, bool counterclockwise, const char* colour);
// A row of small arrows along the segment `from`–`to`, pointing along
// `direction` with their points on the segment, their tails `arrowLength`
// back and joined by a line.
Shapes DistributedLoadArrows(PicturePoint from, PicturePoint to, Vec direction, double arrowLength, const char* colour);
