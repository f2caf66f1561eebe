#pragma once
// Free motions named as an engineer reads them. Given the conditions of a
// group of bodies tied by crossbeams and how many motions they leave free,
// the motions are found in floating point on a well-scaled system (each body's
// unknowns about its centroid, its rotation times its size, each row of unit
// length), then turned into a basis that reads well: for each body in turn,
// the translations along x, y or a member, and the rotations about a node.
#include <vector>

#include "structure/kinematic_conditions.h"
#include "structure/kinematic_test.h"

// Bodies of a group beyond this many unknowns get their motions counted, not named.
inline constexpr int kLargestNamedGroup = 150;

// `groupBodies` ascending; `freeCount` the exact number of free motions.
std::vector<FreeMotion> NameFreeMotions(const NumericFrame& frame, const RigidBodies& bodies,
                                        const std::vector<int>& groupBodies,
                                        const std::vector<KinematicCondition>& conditions, int freeCount);
