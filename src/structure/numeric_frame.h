#pragma once
// The frame as numbers, read once from the model's texts, for everything that
// computes with it or draws it: the check's rules, the kinematic test, the
// analysis and the drawing. Units kN and m throughout: the elastic modulus in
// kN/m² (the file's N/mm² × 1000), the foundation modulus in kN/m per metre of
// member (width × the file's subgrade modulus in N/cm³ × 1000).
//
// Records are numbered from 1 as in the model's tables: node(i), member(i)...
// A value the text does not give (not a number, a reference out of range, a
// code the format does not know) is empty here; saying why is the check's.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/frame_model.h"
#include "structure/compact_optional.h"
#include "structure/model_values.h"

// The three positions of a restraint code, and the three unknowns of a node:
// horizontal and vertical displacement, rotation.
enum class Direction { x, y, rotation };
inline constexpr std::array<Direction, 3> kDirections{Direction::x, Direction::y, Direction::rotation};

// What a restraint code holds at a position: "0" free, "1" fixed, "C" an
// elastic restraint with the node's spring constant. One byte, so that a
// node's parsed code takes four.
enum class Hold : std::uint8_t { free, fixed, spring };

struct RestraintCode {
  std::array<Hold, 3> positions{Hold::free, Hold::free, Hold::free};
  Hold at(Direction direction) const { return positions[static_cast<std::size_t>(direction)]; }
  bool holdsAny() const;   // a "1" or a "C" anywhere
  bool hasSpring() const;  // a "C" anywhere
  bool operator==(const RestraintCode&) const = default;
};

// The code, when the text is exactly three characters each "0", "1" or "C".
std::optional<RestraintCode> ParseRestraintCode(std::string_view text);

// "T": a straight beam; "W": the same beam on a Winkler foundation.
enum class MemberKind : std::uint8_t { beam, winkler };
std::optional<MemberKind> ParseMemberKind(std::string_view text);

// m², m², m⁴. Rectangular ("R", base b and height h): A = b·h, I = b·h³/12,
// shear area A / 1.2; generic: the area (value 1), the area over the shear
// factor as the shear area (value 2) and the moment of inertia (value 3).
struct SectionProperties {
  double area = 0;
  double shearArea = 0;
  double inertia = 0;
  bool operator==(const SectionProperties&) const = default;
};

// Valid properties are positive numbers: a NaN area is no properties.
struct NoSectionProperties {
  static constexpr SectionProperties none() { return {NoNumber::none(), 0, 0}; }
  static bool isNone(const SectionProperties& properties) { return NoNumber::isNone(properties.area); }
};
using OptionalSectionProperties = CompactOptional<SectionProperties, NoSectionProperties>;

struct NumericNode {
  OptionalPoint point;                     // both coordinates numbers
  std::optional<RestraintCode> restraint;  // a code the format knows
  OptionalNumber springConstant;           // kN/m, kN·m/rad: when a "C" and a positive number
};
// One for every node, held beside the whole model at the check's peak: 32
// bytes, where std::optional's flags made 48.
static_assert(sizeof(NumericNode) <= 32);

struct NumericSection {
  bool rectangular = false;              // shape "R"
  bool knownShape = false;               // shape "R" or "G" (any other is read as "G")
  OptionalSectionProperties properties;  // every value a positive number
};
static_assert(sizeof(NumericSection) <= 32);  // 40 with std::optional's flag

struct NumericMember {
  OptionalRecord firstNode;  // a node of the frame
  OptionalRecord secondNode;
  OptionalEnum<MemberKind> kind;
  OptionalRecord section;  // a section of the frame
};
// One for every member, held beside the whole model at the check's peak, where
// a member takes some 25 bytes of file: 16 bytes, the foundation's moduli kept
// aside in the frame since nearly every member is a "T" without them.
static_assert(sizeof(NumericMember) <= 16);

// For a "W" member whose width and subgrade modulus are positive numbers.
struct MemberFoundation {
  double foundationModulus = 0;  // kN/m per metre of member
  double subgradeModulus = 0;    // kN/m³
};

struct NumberedFoundation {
  int member = 0;
  MemberFoundation foundation;
};

struct NumericCrossbeam {
  std::vector<int> nodes;  // the positions that name a node, in list order
  bool complete = true;    // every position named a node
  std::vector<int> positions;  // the list position (from 1) of each of `nodes`
  int positionCount = 0;       // the positions of the list, named nodes or not
};

struct NumericNodalLoad {
  std::optional<int> node;  // a node of the frame
  double fx = 0;            // kN, global axes
  double fy = 0;
  double mz = 0;  // kN·m, counter-clockwise positive
};

struct NumericMemberLoad {
  std::optional<int> member;  // a member of the frame
  double px = 0;              // kN per metre of member, global directions
  double py = 0;
};

struct NumericLoadCase {
  std::vector<NumericNodalLoad> nodalLoads;  // in the file's order
  std::vector<NumericMemberLoad> memberLoads;
};

struct NumericFrame {
  std::vector<NumericNode> nodes;  // nodes[i - 1] is node i; so for every table
  std::vector<NumericCrossbeam> crossbeams;
  std::optional<double> elasticModulus;  // kN/m², when a positive number
  std::vector<NumericSection> sections;
  std::vector<NumericMember> members;
  std::vector<NumberedFoundation> foundations;  // by ascending member number
  std::vector<NumericLoadCase> loadCases;

  int nodeCount() const { return static_cast<int>(nodes.size()); }
  int memberCount() const { return static_cast<int>(members.size()); }
  int sectionCount() const { return static_cast<int>(sections.size()); }
  int crossbeamCount() const { return static_cast<int>(crossbeams.size()); }
  int loadCaseCount() const { return static_cast<int>(loadCases.size()); }
  const NumericNode& node(int number) const { return nodes[static_cast<std::size_t>(number - 1)]; }
  const NumericMember& member(int number) const { return members[static_cast<std::size_t>(number - 1)]; }
  const NumericSection& section(int number) const { return sections[static_cast<std::size_t>(number - 1)]; }
  const NumericCrossbeam& crossbeam(int number) const { return crossbeams[static_cast<std::size_t>(number - 1)]; }
  const NumericLoadCase& loadCase(int number) const { return loadCases[static_cast<std::size_t>(number - 1)]; }

  // The section properties of a member, when its section resolves and is valid.
  const SectionProperties* PropertiesOf(const NumericMember& member) const;
  // The foundation of a member, null for none: at once for a "T" member, by
  // a search among the foundations for a "W" one.
  const MemberFoundation* FoundationOf(int member) const;
  // Both ends resolve, stand at points, and are distinct points.
  bool HasGeometry(const NumericMember& member) const;
};

NumericFrame BuildNumericFrame(const FrameModel& model);

// Whether a frame is built with its load cases. The check reads the loads
// from the model and the kinematic test needs none: without them, its frame
// has no load case and takes a third less memory on a frame of many loads.
enum class FrameLoads { read, leftOut };
NumericFrame BuildNumericFrame(const FrameModel& model, FrameLoads loads);

// The same frame built in parts that may run side by side, each writing only
// its own records: the frame with its tables at their sizes (the sections,
// the modulus and the loads already read), then the nodes, the crossbeams and
// the members of `model` filled by shares in any order, then the members'
// foundations gathered in member order.
NumericFrame SizedNumericFrame(const FrameModel& model, FrameLoads loads);
// Records `first` to `last` (from 1) of each table.
void FillNumericNodes(const FrameModel& model, NumericFrame& frame, int first, int last);
void FillNumericCrossbeams(const FrameModel& model, NumericFrame& frame, int first, int last);
void FillNumericMembers(const FrameModel& model, NumericFrame& frame, int first, int last);
void GatherFoundations(const FrameModel& model, NumericFrame& frame);
