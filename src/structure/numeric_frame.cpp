/*
 * Converts the text records of a FrameModel into the numeric tables of a NumericFrame and answers
 * lookups on them. SizedNumericFrame comes first, because the fill functions assign by index into
 * tables that already have their size. GatherFoundations comes last, because it reads the kinds of
 * the filled members. A value that cannot be used leaves its field empty while the record keeps
 * its place, so numbers in the frame match those in the model.
 */
#include "structure/numeric_frame.h"

#include <algorithm>

#include "model/record_table.h"

namespace {

// The file's units: E in N/mm² and the subgrade modulus in N/cm³ are both
// 1000 times kN/m² and kN/m³.
constexpr double kNewtonPerSquareMillimetre = 1000;  // kN/m²
constexpr double kNewtonPerCubicCentimetre = 1000;   // kN/m³
// The shear area of a rectangle: A over its shear factor 1.2.
constexpr double kRectangleShearFactor = 1.2;

// Zero and negative numbers count as missing, just like text that is no number.
std::optional<double> PositiveValue(std::string_view text) {
  const std::optional<double> value = NumberValue(text);
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

NumericNode NodeOf(const Node& node) {
  NumericNode numeric;
  numeric.point = NodePoint(node);
  numeric.restraint = ParseRestraintCode(node.restraint.code());
  // The constant is read only beside a "C". When it is unusable the restraint still stands and
  // only the constant is empty.
  if (numeric.restraint && numeric.restraint->hasSpring()) numeric.springConstant = PositiveValue(node.restraint.springConstant());
  return numeric;
}

NumericSection SectionOf(const Section& section) {
  NumericSection numeric;
  // Set before any early return, so the shape is known even when the values give no properties.
  numeric.rectangular = SectionValueCount(section) == 2;
  numeric.knownShape = numeric.rectangular || section.shape == "G";
  const std::optional<double> first = PositiveValue(section.value1);
  const std::optional<double> second = PositiveValue(section.value2);
  if (!first || !second) return numeric;
  if (numeric.rectangular) {
    const double area = *first * *second;
    // With width 0.3 and height 0.5 the area is 0.15, the shear area 0.125 and the inertia 0.15 ·
    // 0.25 / 12 = 0.003125.
    numeric.properties = SectionProperties{area, area / kRectangleShearFactor, area * *second * *second / 12};
    return numeric;
  }
  // The third value is needed only here; a rectangle has returned already.
  if (const std::optional<double> inertia = PositiveValue(section.value3))
    numeric.properties = SectionProperties{*first, *second, *inertia};
  return numeric;
}

NumericMember MemberOf(const Member& member, const FrameModel& model) {
  NumericMember numeric;
  // References are checked against the model's counts, not the frame's tables, so members can be
  // filled before or after the nodes.
  numeric.firstNode = ReferencedRecord(member.firstNode, model.nodeCount());
  numeric.secondNode = ReferencedRecord(member.secondNode, model.nodeCount());
  numeric.kind = ParseMemberKind(member.kind.type());
  numeric.section = ReferencedRecord(member.kind.section(), model.sectionCount());
  return numeric;
}

std::optional<MemberFoundation> ReadFoundation(const Member& member, const NumericMember& numeric) {
  if (numeric.kind != MemberKind::winkler) return std::nullopt;
  const std::optional<double> width = PositiveValue(member.kind.foundationWidth());
  const std::optional<double> subgrade = PositiveValue(member.kind.subgradeModulus());
  if (!width || !subgrade) return std::nullopt;
  // Width 0.5 and subgrade modulus 100 give 50000 kN/m per metre and 100000 kN/m³.
  return MemberFoundation{*width * *subgrade * kNewtonPerCubicCentimetre, *subgrade * kNewtonPerCubicCentimetre};
}

// The list is read in place, each vector made at its size at once: a frame may
// have tens of thousands of crossbeams.
NumericCrossbeam CrossbeamOf(const Crossbeam& crossbeam, int nodeCount) {
  NumericCrossbeam numeric;
  // The list ends at the first 0 or at its full length. Entries are read from index 1.
  int positions = 0;
  while (positions < kCrossbeamPositions && crossbeam[static_cast<std::size_t>(positions) + 1] != 0) ++positions;
  numeric.nodes.reserve(static_cast<std::size_t>(positions));
  numeric.positions.reserve(static_cast<std::size_t>(positions));
  for (int position = 1; position <= positions; ++position) {
    const float value = crossbeam[static_cast<std::size_t>(position)];
    // Counted before the reference is resolved, so a bad entry still takes up a position. In a
    // frame of 10 nodes the list 4, 99, 7, 0 gives nodes 4 and 7, positions 1 and 3, a count of 3
    // and `complete` false.
    ++numeric.positionCount;
    if (const std::optional<int> node = ReferencedRecord(value, nodeCount)) {
      numeric.nodes.push_back(*node);
      numeric.positions.push_back(numeric.positionCount);
    } else {
      numeric.complete = false;
    }
  }
  return numeric;
}

NumericLoadCase LoadCaseOf(const LoadCase& loadCase, const FrameModel& model) {
  NumericLoadCase numeric;
  const LoadTable& nodal = loadCase.nodalLoads;
  numeric.nodalLoads.reserve(static_cast<std::size_t>(nodal.count()));
  // Column 1 holds the reference and the others the load's components. A load whose node does not
  // resolve is kept with an empty node, so load k stays the k-th.
  for (int k = 1; k <= nodal.count(); ++k)
    numeric.nodalLoads.push_back(
        {ReferencedRecord(nodal.at(k, 1), model.nodeCount()), nodal.at(k, 2), nodal.at(k, 3), nodal.at(k, 4)});
  const LoadTable& member = loadCase.memberLoads;
  numeric.memberLoads.reserve(static_cast<std::size_t>(member.count()));
  for (int k = 1; k <= member.count(); ++k)
    numeric.memberLoads.push_back({ReferencedRecord(member.at(k, 1), model.memberCount()), member.at(k, 2), member.at(k, 3)});
  return numeric;
}

}  // namespace

bool RestraintCode::holdsAny() const {
  return std::any_of(positions.begin(), positions.end(), [](Hold hold) { return hold != Hold::free; });
}

bool RestraintCode::hasSpring() const {
  return std::any_of(positions.begin(), positions.end(), [](Hold hold) { return hold == Hold::spring; });
}

std::optional<RestraintCode> ParseRestraintCode(std::string_view text) {
  // One wrong character or length empties the whole code; no part of it is kept. "1C0" reads as
  // fixed along x, spring along y and free to rotate.
  if (text.size() != 3) return std::nullopt;
  RestraintCode code;
  for (std::size_t i = 0; i < 3; ++i) {
    switch (text[i]) {
      case '0': code.positions[i] = Hold::free; break;
      case '1': code.positions[i] = Hold::fixed; break;
      case 'C': code.positions[i] = Hold::spring; break;
      default: return std::nullopt;
    }
  }
  return code;
}

std::optional<MemberKind> ParseMemberKind(std::string_view text) {
  if (text.size() != 1) return std::nullopt;
  switch (text[0]) {
    case 'T': return MemberKind::beam;
    case 'W': return MemberKind::winkler;
    default: return std::nullopt;
  }
}

// The pointer leads into the frame's own section table, so it lasts only as long as that table is
// neither changed nor destroyed.
const SectionProperties* NumericFrame::PropertiesOf(const NumericMember& member) const {
  if (!member.section) return nullptr;
  const OptionalSectionProperties& properties = section(*member.section).properties;
  return properties ? &*properties : nullptr;
}

const MemberFoundation* NumericFrame::FoundationOf(int number) const {
  if (member(number).kind != MemberKind::winkler) return nullptr;
  // Finds the first entry not below the number, which relies on ascending order. With entries for
  // members 3 and 8, a search for 5 stops at 8, and the comparison of numbers turns that into
  // null.
  const auto found = std::lower_bound(foundations.begin(), foundations.end(), number,
                                      [](const NumberedFoundation& kept, int wanted) { return kept.member < wanted; });
  return found != foundations.end() && found->member == number ? &found->foundation : nullptr;
}

bool NumericFrame::HasGeometry(const NumericMember& member) const {
  if (!member.firstNode || !member.secondNode) return false;
  const OptionalPoint& a = node(*member.firstNode).point;
  const OptionalPoint& b = node(*member.secondNode).point;
  // The coordinates are compared exactly: ends a tiny distance apart still count as distinct.
  return a && b && *a != *b;
}

NumericFrame BuildNumericFrame(const FrameModel& model) { return BuildNumericFrame(model, FrameLoads::read); }

NumericFrame BuildNumericFrame(const FrameModel& model, FrameLoads loads) {
  NumericFrame frame = SizedNumericFrame(model, loads);
  FillNumericNodes(model, frame, 1, model.nodeCount());
  FillNumericCrossbeams(model, frame, 1, model.crossbeamCount());
  FillNumericMembers(model, frame, 1, model.memberCount());
  GatherFoundations(model, frame);
  return frame;
}

NumericFrame SizedNumericFrame(const FrameModel& model, FrameLoads loads) {
  NumericFrame frame;
  // Filled with empty records to be overwritten later. The size must not change while shares are
  // being filled, since other shares write into the same storage.
  frame.nodes.resize(static_cast<std::size_t>(model.nodeCount()));
  frame.crossbeams.resize(static_cast<std::size_t>(model.crossbeamCount()));
  if (const std::optional<double> modulus = PositiveValue(model.elasticModulus))
    frame.elasticModulus = *modulus * kNewtonPerSquareMillimetre;
  frame.sections.reserve(static_cast<std::size_t>(model.sectionCount()));
  // Sections are appended in order, which puts section i at index i - 1, as the accessors expect.
  for (int i = 1; i <= model.sectionCount(); ++i) frame.sections.push_back(SectionOf(model.sections[i]));
  frame.members.resize(static_cast<std::size_t>(model.memberCount()));
  // Leaves the load case table empty, so loadCaseCount() is 0 whatever the model holds.
  if (loads == FrameLoads::leftOut) return frame;
  frame.loadCases.reserve(static_cast<std::size_t>(model.loadCaseCount()));
  for (int i = 1; i <= model.loadCaseCount(); ++i) frame.loadCases.push_back(LoadCaseOf(model.loadCases[i], model));
  return frame;
}

void FillNumericNodes(const FrameModel& model, NumericFrame& frame, int first, int last) {
  // Each record depends on the model alone, so shares may run in any order as long as their ranges
  // do not overlap. A range with `last` below `first` does nothing.
  for (int i = first; i <= last; ++i) frame.nodes[static_cast<std::size_t>(i - 1)] = NodeOf(model.nodes[i]);
}

void FillNumericCrossbeams(const FrameModel& model, NumericFrame& frame, int first, int last) {
  for (int i = first; i <= last; ++i)
    frame.crossbeams[static_cast<std::size_t>(i - 1)] = CrossbeamOf(model.crossbeams[i], model.nodeCount());
}

void FillNumericMembers(const FrameModel& model, NumericFrame& frame, int first, int last) {
  for (int i = first; i <= last; ++i)
    frame.members[static_cast<std::size_t>(i - 1)] = MemberOf(model.members[i], model);
}

// Only a "W" member has one, and only its texts are read here.
void GatherFoundations(const FrameModel& model, NumericFrame& frame) {
  // Clearing first lets the step be repeated without doubling entries. The ascending loop then
  // gives the order that the search in FoundationOf needs.
  frame.foundations.clear();
  for (int i = 1; i <= frame.memberCount(); ++i) {
    if (const std::optional<MemberFoundation> foundation = ReadFoundation(model.members[i], frame.member(i)))
      frame.foundations.push_back({i, *foundation});
  }
}
