/*
 * Supplies the stiffness element of each member from the frame's numeric data. The constructor
 * makes the elements on valid foundations and records their places; Element returns those, or
 * makes a plain beam on request in the caller's scratch. MemberUnknowns maps an element's six
 * positions to the numbering of the unknowns, for assembly and loads alike.
 */
#include "structure/frame_members.h"

FrameMembers::FrameMembers(const NumericFrame& frame, double poisson)
    : frame_(frame), poisson_(poisson), foundationOf_(static_cast<std::size_t>(frame.memberCount()), -1) {
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const NumericMember& member = frame.member(i);
    // These are the conditions under which Make returns a value, so its result can be dereferenced
    // below.
    const bool valid = frame.elasticModulus && frame.HasGeometry(member) && frame.PropertiesOf(member) && member.kind;
    const bool onFoundation = member.kind == MemberKind::winkler;
    const bool hasModuli = frame.FoundationOf(i) != nullptr;
    if (!valid || (onFoundation && !hasModuli)) anyLeftOut_ = true;
    if (valid && onFoundation && hasModuli) {
      foundationOf_[static_cast<std::size_t>(i - 1)] = static_cast<int>(foundations_.size());
      foundations_.push_back(*Make(i));
    }
  }
}

std::optional<MemberElement> FrameMembers::Make(int number) const {
  const NumericMember& member = frame_.member(number);
  const MemberFoundation* foundation = frame_.FoundationOf(number);
  const SectionProperties* section = frame_.PropertiesOf(member);
  if (!frame_.elasticModulus || !frame_.HasGeometry(member) || !section || !member.kind) return std::nullopt;
  const double e = *frame_.elasticModulus;
  const double g = e / (2 * (1 + poisson_));
  const BeamStiffnesses beam{e * section->area, e * section->inertia, g * section->shearArea};
  return MakeMemberElement(*frame_.node(*member.firstNode).point, *frame_.node(*member.secondNode).point, beam,
                           foundation ? foundation->foundationModulus : 0);
}

const MemberElement* FrameMembers::Element(int member, MemberElement& scratch) const {
  // foundations_ no longer grows after construction, so pointers into it stay valid as long as
  // this object lives.
  if (const int kept = foundationOf_[static_cast<std::size_t>(member - 1)]; kept >= 0)
    return &foundations_[static_cast<std::size_t>(kept)];
  std::optional<MemberElement> made = Make(member);
  if (!made) return nullptr;
  // The caller's scratch is overwritten, so a beam returned earlier in the same scratch is lost.
  scratch = std::move(*made);
  return &scratch;
}

std::array<int, 6> MemberUnknowns(const FrameUnknowns& unknowns, const NumericMember& member) {
  std::array<int, 6> index{};
  // Both end nodes must be present; callers check this first.
  const int ends[2] = {*member.firstNode, *member.secondNode};
  for (int end = 0; end < 2; ++end) {
    for (const Direction direction : kDirections)
      index[static_cast<std::size_t>(3 * end + static_cast<int>(direction))] = unknowns.of(ends[end], direction);
  }
  return index;
}
