#pragma once
// The loads of one load case on the picture: nodal forces as arrows whose
// length follows their size, moments as curved arrows, member loads as rows
// of small arrows whose length follows their value too. Several loads at one
// node stand one behind the other; the rows on one member stand apart, each
// on its own band. Every value comes as a label for the placer.
#include <deque>
#include <vector>

#include "draw/drawable_frame.h"
#include "draw/label_placer.h"
#include "draw/shapes.h"

// The length (pixels) of the arrow of a force of `size` kN, when the largest
// force of the case, `largest` kN, is drawn `longest` pixels long. Never
// shorter than kShortestForceArrow, so that a small force still shows its point.
inline constexpr double kShortestForceArrow = 16;
double ForceArrowLength(double size, double largest, double longest);

// The same for the arrows of a distributed load of `value` kN/m.
inline constexpr double kShortestLoadArrow = 12;
inline constexpr double kLongestLoadArrow = 32;
double DistributedArrowLength(double value, double largest);

// The largest force component |Fx| or |Fy| of `loads` (0 when there is none).
double LargestForce(const std::vector<DrawableNodalLoad>& loads);
// The largest component |px| or |py| of `loads` (0 when there is none).
double LargestDistributedLoad(const std::vector<DrawableMemberLoad>& loads);

// The loads of `frame`, its nodes drawn at `nodeAt` (by the frame's node
// slots), to `sink`; the longest force arrow is `longestArrow` pixels. The
// labels of their values go to `labels`, unless it is null.
void DrawLoads(const DrawableFrame& frame, const std::vector<PicturePoint>& nodeAt, double longestArrow,
               const ShapeSink& sink, std::deque<Label>* labels);
