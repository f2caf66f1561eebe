#pragma once
// The kinematic test: is the frame a mechanism? It depends only on which
// positions are held and on the geometry (any positive stiffness holds), never
// on the numbering or on the sizes of the stiffnesses.
//
// The rigid bodies (rigid_bodies.h) have three unknowns each; the held
// positions, the foundations and the crossbeams are linear conditions on them
// (kinematic_conditions.h). The frame is a mechanism exactly when the
// conditions leave a motion free; the number of free motions is the number of
// unknowns less the rank of the conditions, found exactly in modular
// arithmetic (modular_rank.h) on the file's decimal coordinates.
#include <optional>
#include <vector>

#include "structure/numeric_frame.h"
#include "structure/rigid_bodies.h"

enum class MotionKind {
  translation,  // every point moves along `direction`
  rotation,     // the body turns about `centre`
  unnamed,      // free, but among too many bodies tied together to be named
};

// One free motion as an engineer reads it: the body that leads it, and how it
// moves.
struct FreeMotion {
  int body = 0;
  MotionKind kind = MotionKind::unnamed;
  Point direction;                 // translation: a unit vector
  std::optional<int> alongMember;  // translation: a member of the body it runs along
  Point centre;                    // rotation
  std::optional<int> centreNode;   // rotation: the node at the centre, if any
  int node = 0;                    // the body's node to report at: the centre node, else its lowest
  std::vector<int> companions;     // the other bodies that move with it (tied by crossbeams)
};

struct KinematicVerdict {
  RigidBodies bodies;
  int freeMotionCount = 0;
  std::vector<FreeMotion> motions;  // the first of them (at most the number asked), named
  // A datum that could hold a motion was not valid and was left out.
  bool leftOut = false;
  bool mechanism() const { return freeMotionCount > 0; }
};

KinematicVerdict TestKinematics(const NumericFrame& frame, int namedAtMost);
// The same with the members' lengths worked out already.
KinematicVerdict TestKinematics(const NumericFrame& frame, const LengthTable& lengths, int namedAtMost);
