#pragma once
// The elements of a frame's members, made from the numeric frame: each beam
// when asked (it is cheap), each member on a foundation once (its inside is
// condensed, which costs more).
#include <array>
#include <optional>
#include <vector>

#include "structure/frame_unknowns.h"
#include "structure/member_element.h"
#include "structure/numeric_frame.h"

// ν of concrete, the shear modulus's default: G = E / (2 (1 + ν)).
inline constexpr double kDefaultPoisson = 0.2;

class FrameMembers {
 public:
  // `frame` must outlive this.
  FrameMembers(const NumericFrame& frame, double poisson = kDefaultPoisson);

  const NumericFrame& frame() const { return frame_; }
  double poisson() const { return poisson_; }
  // The element of member `member` (from 1), in `scratch` or kept here; null
  // when its data are not valid (no geometry, no section, no kind, no
  // elastic modulus). A "W" member whose foundation is not valid is the beam
  // alone, and is left out (anyLeftOut).
  const MemberElement* Element(int member, MemberElement& scratch) const;
  // Whether any member's data are not valid.
  bool anyLeftOut() const { return anyLeftOut_; }

 private:
  std::optional<MemberElement> Make(int member) const;

  const NumericFrame& frame_;
  double poisson_;
  std::vector<MemberElement> foundations_;
  std::vector<int> foundationOf_;  // per member: its place in foundations_, or −1
  bool anyLeftOut_ = false;
};

// The unknowns of a member's six end positions (x1 y1 r1 x2 y2 r2), kFixed where held.
std::array<int, 6> MemberUnknowns(const FrameUnknowns& unknowns, const NumericMember& member);
