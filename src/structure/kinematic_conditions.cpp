/*
 * Finds the bodies a condition touches; second stays -1 unless a tie joins nodes of two different
 * bodies.
 */
#include "structure/kinematic_conditions.h"

ConditionBodies BodiesOf(const KinematicCondition& condition, const RigidBodies& bodies) {
  ConditionBodies result{bodies.of(condition.node), -1};
  if (condition.kind == KinematicCondition::Kind::tie) {
    const int other = bodies.of(condition.other);
    if (other != result.first) result.second = other;
  }
  return result;
}
