/*
 * Groups the nodes of a frame into rigid bodies by joining the ends of each usable member, and
 * lists the nodes and members of one body. A node that no usable member reaches is a body by
 * itself.
 */
#include "structure/rigid_bodies.h"

#include "structure/disjoint_sets.h"


bool JoinsItsNodes(const NumericFrame& frame, const LengthTable& lengths, int number) {
  const NumericMember& member = frame.member(number);
  return lengths.hasGeometry(number) && member.kind && frame.PropertiesOf(member) != nullptr;
}

RigidBodies FindRigidBodies(const NumericFrame& frame, const LengthTable& lengths) {
  RigidBodies bodies;
  DisjointSets sets(frame.nodeCount());
  bodies.memberUsed.assign(static_cast<std::size_t>(frame.memberCount()), false);
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const NumericMember& member = frame.member(i);
    if (!JoinsItsNodes(frame, lengths, i)) {
      // The member ties nothing together, but the result records that one was skipped.
      bodies.membersLeftOut = true;
      continue;
    }
    bodies.memberUsed[static_cast<std::size_t>(i - 1)] = true;
    sets.Join(*member.firstNode - 1, *member.secondNode - 1);
  }
  bodies.bodyOfNode.assign(static_cast<std::size_t>(frame.nodeCount()), -1);
  for (int i = 0; i < frame.nodeCount(); ++i) {
    const int root = sets.Find(i);  // root <= i: its body is numbered already
    int& body = bodies.bodyOfNode[static_cast<std::size_t>(root)];
    // Bodies are numbered from 0 by their lowest node: four nodes with one member from 1 to 3 give
    // bodies 0, 1, 0, 2.
    if (body < 0) body = bodies.count++;
    bodies.bodyOfNode[static_cast<std::size_t>(i)] = body;
  }
  return bodies;
}

BodyParts PartsOfBody(const NumericFrame& frame, const RigidBodies& bodies, int body) {
  BodyParts parts;
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    if (bodies.of(i) == body) parts.nodes.push_back(i);
  }
  for (int i = 1; i <= frame.memberCount(); ++i) {
    // One end is enough, since a used member has both in the same body.
    if (bodies.used(i) && bodies.of(*frame.member(i).firstNode) == body) parts.members.push_back(i);
  }
  return parts;
}
