/*
 * Samples each member's section forces and displacements at one shared list of places, so that the
 * drawing can join them into curves. SampleMembers takes a member's element and its sections, and
 * SamplePlaces picks the x values at which both lists are filled, so entry k of one belongs to
 * entry k of the other. LargestDisplacement then scans those samples.
 */
#include "draw/member_results.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples per member; a member on a foundation at least two per piece.
constexpr int kSamplesPerMember = 48;
constexpr int kMostSamples = 400;

std::vector<double> SamplePlaces(double length, int pieces, double largestMomentAt) {
  // An element of 10 pieces still gets 48 intervals and one of 100 gets 200; from 200 pieces on
  // the count stays at 400.
  const int count = std::clamp(2 * pieces, kSamplesPerMember, kMostSamples);
  std::vector<double> places;
  for (int i = 0; i <= count; ++i) places.push_back(length * i / count);
  places.push_back(largestMomentAt);
  // The added place lands at the end, so sorting restores the order along the member, and unique
  // drops it when it equals a regular place.
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

Point At(const Point& point) { return point; }

}  // namespace

std::vector<MemberValue> MemberResults::Values(double SectionState::*quantity) const {
  std::vector<MemberValue> values;
  values.reserve(sections.size());
  for (const SectionState& section : sections) values.push_back({section.x, section.*quantity});
  return values;
}

std::vector<MemberResults> SampleMembers(const FrameMembers& members, const CaseResults& results) {
  const NumericFrame& frame = members.frame();
  std::vector<MemberResults> sampled;
  MemberElement scratch;
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const MemberElement* element = members.Element(i, scratch);
    const std::optional<MemberSections> sections = results.Sections(i);
    // A skipped member leaves no entry, so a position in the result is not a member number; read
    // `member` for that.
    if (!element || !sections) continue;
    const NumericMember& member = frame.member(i);
    MemberResults out;
    out.member = i;
    out.firstNode = *member.firstNode;
    out.secondNode = *member.secondNode;
    out.a = At(element->a);
    out.b = At(element->b);
    out.length = element->length;
    out.foundation = element->foundation;
    const MemberFoundation* foundation = frame.FoundationOf(i);
    out.subgradeModulus = foundation ? foundation->subgradeModulus : 0;
    out.largestMomentAt = sections->LargestMomentAt();
    const NodeValues& first = results.displacement(out.firstNode);
    const NodeValues& second = results.displacement(out.secondNode);
    const double u1 = InMemberAxes(out.a, out.b, first[0], first[1]).along;
    const double u2 = InMemberAxes(out.a, out.b, second[0], second[1]).along;
    const double along = results.load(i).along;
    for (const double x : SamplePlaces(out.length, element->pieces, out.largestMomentAt)) {
      const SectionState section = sections->At(x);
      out.sections.push_back(section);
      // The movement across comes from the section, while the movement along is worked out from
      // the two ends, the load along and beam.axial.
      out.displacements.push_back(
          {x, AlongDisplacement(u1, u2, out.length, along, element->beam.axial, x), section.across});
    }
    sampled.push_back(std::move(out));
  }
  return sampled;
}

double LargestDisplacement(const std::vector<MemberResults>& members) {
  double largest = 0;
  for (const MemberResults& member : members)
    for (const MemberDisplacement& d : member.displacements) largest = std::max(largest, std::hypot(d.along, d.across));
  return largest;
}
