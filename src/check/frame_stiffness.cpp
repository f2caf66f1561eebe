/*
 * Gathers the frame's stiffness as a list of triplets and turns the list into a sparse matrix at
 * the end. AssembleFrameStiffness numbers the free unknowns first, because members, foundations
 * and springs are all entered under those numbers, and then lets AddMembers and AddSprings append
 * to the one list. Entries that fall on the same place are summed when the matrix is made. An
 * unusable member, foundation or spring is skipped and reported through leftOut; only an unusable
 * elastic modulus ends the assembly.
 */
#include "check/frame_stiffness.h"

#include <array>
#include <utility>
#include <vector>

#include "check/frame_element.h"
#include "check/rule_support.h"

namespace {

// The file's units: E in N/mm² and the subgrade modulus in N/cm³ are both
// 1000 times kN/m² and kN/m³.
constexpr double kNewtonPerSquareMillimetre = 1000;  // kN/m²
constexpr double kNewtonPerCubicCentimetre = 1000;   // kN/m³

using Triplets = std::vector<Eigen::Triplet<double>>;

// Zero and negative numbers come back empty just like text that gives no number, so callers need a
// single test before they divide by or multiply with the value.
std::optional<double> PositiveValue(std::string_view text) {
  const std::optional<double> value = NumberValue(text);
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

struct SectionStiffness {
  double area = 0;     // m²
  double inertia = 0;  // m⁴
};

// Rectangular: b·h and b·h³/12; generic: area and moment of inertia as given.
std::optional<SectionStiffness> SectionOf(const Section& section) {
  const std::optional<double> first = PositiveValue(section.value1);
  const std::optional<double> second = PositiveValue(section.value2);
  if (!first || !second) return std::nullopt;
  // The second value is the one cubed, so the order matters: 0.3 and 0.5 give an area of 0.15 and
  // an inertia of 0.3 * 0.125 / 12 = 0.003125.
  if (SectionValueCount(section) == 2)
    return SectionStiffness{*first * *second, *first * *second * *second * *second / 12};
  const std::optional<double> inertia = PositiveValue(section.value3);
  if (!inertia) return std::nullopt;
  return SectionStiffness{*first, *inertia};
}

// Each section's stiffness, read once (numbered from 1, index 0 unused).
std::vector<std::optional<SectionStiffness>> SectionsOf(const FrameModel& model) {
  std::vector<std::optional<SectionStiffness>> sections(static_cast<std::size_t>(model.sectionCount()) + 1);
  for (int i = 1; i <= model.sectionCount(); ++i) sections[static_cast<std::size_t>(i)] = SectionOf(model.sections[i]);
  return sections;
}

// A member the test can use: its two nodes, where they stand, its section.
struct MemberGeometry {
  std::array<int, 2> nodes{};
  Point a;
  Point b;
  SectionStiffness section;
};

// Empty when a reference, a coordinate, the section or the member type cannot be used; AddMembers
// then counts the member as left out.
std::optional<MemberGeometry> GeometryOf(const CheckedFrame& frame,
                                         const std::vector<std::optional<SectionStiffness>>& sections, int i) {
  const Member& member = frame.model.members[i];
  const auto& [first, second] = frame.ends(i);
  const std::optional<int> section = ReferencedRecord(member.section, frame.model.sectionCount());
  if (!first || !second || !section || *first == *second) return std::nullopt;
  if (member.memberType != "T" && member.memberType != "W") return std::nullopt;
  const std::optional<Point>& a = frame.point(*first);
  const std::optional<Point>& b = frame.point(*second);
  const std::optional<SectionStiffness>& stiffness = sections[static_cast<std::size_t>(*section)];
  // Two different nodes may stand on the same point. The member's length would then be zero, and
  // the element matrices divide by it.
  if (!a || !b || *a == *b || !stiffness) return std::nullopt;
  return MemberGeometry{{*first, *second}, *a, *b, *stiffness};
}

// Whether any of the six unknowns of a member is free: a member between fixed
// ends adds nothing.
bool MovesAtAll(const FrameUnknowns& unknowns, const std::array<int, 2>& nodes) {
  for (const int node : nodes) {
    for (const Direction direction : {Direction::x, Direction::y, Direction::rotation}) {
      if (unknowns.of(node, direction) != FrameUnknowns::kFixed) return true;
    }
  }
  return false;
}

// Adds the entries of an element matrix that join free unknowns.
void AddElement(const ElementMatrix& element, const FrameUnknowns& unknowns, const std::array<int, 2>& nodes,
                Triplets& triplets) {
  // Maps the element's order x1 y1 r1 x2 y2 r2 to the frame's unknowns. The cast from d relies on
  // Direction listing x, y and rotation in that same order.
  std::array<int, 6> index{};
  for (int end = 0; end < 2; ++end) {
    for (int d = 0; d < 3; ++d)
      index[static_cast<std::size_t>(3 * end + d)] =
          unknowns.of(nodes[static_cast<std::size_t>(end)], static_cast<Direction>(d));
  }
  for (int i = 0; i < 6; ++i) {
    if (index[static_cast<std::size_t>(i)] == FrameUnknowns::kFixed) continue;
    for (int j = 0; j < 6; ++j) {
      // Fixed unknowns have no row or column, and their index of -1 must not reach the matrix.
      // Exact zeros, such as those between axial and transverse unknowns of a horizontal beam, are
      // dropped to keep the matrix sparse.
      if (index[static_cast<std::size_t>(j)] == FrameUnknowns::kFixed || element(i, j) == 0) continue;
      // Both ends may share one horizontal unknown through a crossbeam. For a horizontal beam with
      // EA / l = 100 the entries 100 - 100 - 100 + 100 then sum to zero, since its ends cannot
      // move apart.
      triplets.emplace_back(index[static_cast<std::size_t>(i)], index[static_cast<std::size_t>(j)], element(i, j));
    }
  }
}

// Returns whether a part of the members had to be left out.
bool AddMembers(const CheckedFrame& frame, double modulus, const FrameUnknowns& unknowns, Triplets& triplets) {
  const std::vector<std::optional<SectionStiffness>> sections = SectionsOf(frame.model);
  bool leftOut = false;
  for (int i = 1; i <= frame.model.memberCount(); ++i) {
    const Member& member = frame.model.members[i];
    const std::optional<MemberGeometry> geometry = GeometryOf(frame, sections, i);
    if (!geometry) {
      leftOut = true;
      continue;
    }
    // This comes after the geometry test, so an unusable member between fixed ends still counts as
    // left out, while the foundation values of a usable one are not looked at.
    if (!MovesAtAll(unknowns, geometry->nodes)) continue;
    AddElement(
        BeamStiffness(geometry->a, geometry->b, modulus * geometry->section.area, modulus * geometry->section.inertia),
        unknowns, geometry->nodes, triplets);
    if (member.memberType != "W") continue;
    const std::optional<double> width = PositiveValue(member.foundationWidth);
    const std::optional<double> subgrade = PositiveValue(member.subgradeModulus);
    // The beam's own stiffness is already in the list and stays there; only its foundation is
    // missing.
    if (!width || !subgrade) {
      leftOut = true;
      continue;
    }
    // A width of 0.5 m on a subgrade modulus of 20 N/cm³ gives 0.5 * 20 * 1000 = 10000 kN/m per
    // metre of beam.
    AddElement(FoundationStiffness(geometry->a, geometry->b, *width * *subgrade * kNewtonPerCubicCentimetre), unknowns,
               geometry->nodes, triplets);
  }
  return leftOut;
}

// One spring constant per node, on every position of its code that holds "C".
bool AddSprings(const FrameModel& model, const FrameUnknowns& unknowns, Triplets& triplets) {
  bool leftOut = false;
  for (int i = 1; i <= model.nodeCount(); ++i) {
    const Node& node = model.nodes[i];
    if (!HasSpringConstant(node)) continue;
    const std::optional<double> spring = PositiveValue(node.springConstant);
    if (!spring) {
      leftOut = true;
      continue;
    }
    // A code "CC0" with a constant of 500 adds 500 to the diagonal at x and at y. The limit of 3
    // keeps the cast within Direction, and a shorter code simply ends the loop sooner.
    for (std::size_t position = 0; position < node.restraint.size() && position < 3; ++position) {
      const int unknown = unknowns.of(i, static_cast<Direction>(position));
      // A "C" in the horizontal position can still meet a fixed unknown, when another node of the
      // same crossbeam fixes the whole set.
      if (node.restraint[position] == 'C' && unknown != FrameUnknowns::kFixed) {
        triplets.emplace_back(unknown, unknown, *spring);
      }
    }
  }
  return leftOut;
}

}  // namespace

std::optional<FrameStiffness> AssembleFrameStiffness(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const std::optional<double> modulus = PositiveValue(model.elasticModulus);
  if (!modulus) return std::nullopt;
  FrameStiffness stiffness;
  stiffness.unknowns = NumberUnknowns(model);
  Triplets triplets;
  // Room for the full 6x6 entries of each member; foundations and springs may make the list grow
  // beyond it.
  triplets.reserve(static_cast<std::size_t>(model.memberCount()) * 36);
  const bool membersLeftOut = AddMembers(frame, *modulus * kNewtonPerSquareMillimetre, stiffness.unknowns, triplets);
  const bool springsLeftOut = AddSprings(model, stiffness.unknowns, triplets);
  // Both results are taken beforehand, so the short-circuit of || cannot skip adding the springs.
  stiffness.leftOut = stiffness.unknowns.leftOut || membersLeftOut || springsLeftOut;
  const int size = stiffness.unknowns.count();
  // The size comes from the unknowns, not from the triplets, so an unknown that nothing stiffens
  // keeps its empty row and column.
  stiffness.matrix.resize(size, size);
  stiffness.matrix.setFromTriplets(triplets.begin(), triplets.end());
  return stiffness;
}
