/*
 * Turns a load case into the right-hand side of the frame's equations. Member loads are first
 * resolved into member axes and summed per member; LoadVector then takes those sums, which must
 * come from the same frame, and adds their nodal equivalents to the nodal loads. Whatever falls on
 * a fixed position is dropped, as it has no equation.
 */
#include "structure/frame_loads.h"

#include <cmath>

std::vector<MemberAxesLoad> MemberLoadsOf(const NumericFrame& frame, const NumericLoadCase& loadCase) {
  std::vector<MemberAxesLoad> loads(static_cast<std::size_t>(frame.memberCount()));
  for (const NumericMemberLoad& load : loadCase.memberLoads) {
    if (!load.member) continue;
    const NumericMember& member = frame.member(*load.member);
    if (!frame.HasGeometry(member)) continue;
    const Point& a = *frame.node(*member.firstNode).point;
    const Point& b = *frame.node(*member.secondNode).point;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double c = (b.x - a.x) / length;
    const double s = (b.y - a.y) / length;
    MemberAxesLoad& sum = loads[static_cast<std::size_t>(*load.member - 1)];
    // Loads on one member add up. On a member running straight up (c = 0, s = 1), px = 5 gives
    // along 0 and across -5.
    sum.along += c * load.px + s * load.py;
    sum.across += -s * load.px + c * load.py;
  }
  return loads;
}

Eigen::VectorXd LoadVector(const FrameMembers& members, const FrameUnknowns& unknowns, const NumericLoadCase& loadCase,
                           const std::vector<MemberAxesLoad>& memberLoads) {
  Eigen::VectorXd vector = Eigen::VectorXd::Zero(unknowns.count());
  for (const NumericNodalLoad& load : loadCase.nodalLoads) {
    if (!load.node) continue;
    // The order must match the values of Direction, which index this array.
    const double values[3] = {load.fx, load.fy, load.mz};
    for (const Direction direction : kDirections) {
      const int unknown = unknowns.of(*load.node, direction);
      if (unknown != FrameUnknowns::kFixed) vector(unknown) += values[static_cast<int>(direction)];
    }
  }
  const NumericFrame& frame = members.frame();
  MemberElement scratch;
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const MemberAxesLoad& load = memberLoads[static_cast<std::size_t>(i - 1)];
    // Skipping unloaded members avoids making their elements for nothing.
    if (load.along == 0 && load.across == 0) continue;
    const MemberElement* element = members.Element(i, scratch);
    if (!element) continue;
    // The transpose brings the forces from member axes back to frame axes, in the order that
    // MemberUnknowns uses.
    const ElementVector nodal = -(element->rotation.transpose() * element->HeldEndForces(load.along, load.across));
    const std::array<int, 6> index = MemberUnknowns(unknowns, frame.member(i));
    for (std::size_t k = 0; k < 6; ++k) {
      if (index[k] != FrameUnknowns::kFixed) vector(index[k]) += nodal(static_cast<int>(k));
    }
  }
  return vector;
}
