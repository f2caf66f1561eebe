#pragma once
// The whole content of one input data file during an edit. Values typed or
// read as text stay text, byte for byte (code page 437); counts, crossbeam node
// lists and loads are numbers.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/field_text.h"
#include "model/member_kind_text.h"
#include "model/record_table.h"
#include "model/restraint_text.h"

struct Node {
  Node() = default;
  // The texts in the order of the file.
  Node(FieldText xText, FieldText yText, std::string_view restraintCode, std::string_view springConstant = {})
      : x(std::move(xText)), y(std::move(yText)), restraint(restraintCode, springConstant) {}
  FieldText x;
  FieldText y;
  // Code: 3 characters of "0", "1", "C"; the spring constant only when the code holds a capital "C".
  RestraintText restraint;
  bool operator==(const Node&) const = default;
};
// A large frame holds millions of nodes: the restraint code and the spring
// constant, empty for nearly every node, share one word.
static_assert(sizeof(Node) == 24);

// An elastic restraint: a capital "C" anywhere in the restraint code. Only such
// a node has a spring constant.
bool HasSpringConstant(const Node& node);

// Positions 1 to 20 (0 unused): the node numbers in order, ended by the first 0.
// So a crossbeam holds at most 19 nodes.
inline constexpr int kCrossbeamPositions = 20;
inline constexpr int kMaxCrossbeamNodes = kCrossbeamPositions - 1;
using Crossbeam = std::array<float, kCrossbeamPositions + 1>;

// The node numbers of a crossbeam's list, up to its first 0.
std::vector<float> CrossbeamNodes(const Crossbeam& crossbeam);
Crossbeam CrossbeamOf(const std::vector<float>& nodes);  // at most 19 nodes

struct Section {
  FieldText shape;  // "R" rectangular; anything else generic
  FieldText value1;
  FieldText value2;
  FieldText value3;  // empty for "R"
  bool operator==(const Section&) const = default;
};
// 2 values when shape is exactly "R", 3 otherwise.
int SectionValueCount(const Section& section);

struct Member {
  Member() = default;
  // The texts in the order of the file.
  Member(FieldText first, FieldText second, std::string_view type, std::string_view sectionNumber,
         std::string_view foundationWidth = {}, std::string_view subgradeModulus = {})
      : firstNode(std::move(first)),
        secondNode(std::move(second)),
        kind(type, sectionNumber, foundationWidth, subgradeModulus) {}
  FieldText firstNode;
  FieldText secondNode;
  // Type "T" or "W", the section number; foundation width and subgrade modulus only for "W".
  MemberKindText kind;
  bool operator==(const Member&) const = default;
};
// A large frame holds millions of members: the type, the section number and
// the foundation texts, short or empty for nearly every member, share one word.
static_assert(sizeof(Member) == 24);

// The loads of one kind in one load case, numbered from 1. A nodal load has 4
// values (node, fx, fy, mz), a member load 3 (member, px, py): the load kind.
enum class LoadKind { member = 3, nodal = 4 };

class LoadTable {
 public:
  explicit LoadTable(LoadKind kind) : kind_(kind) {}
  LoadKind kind() const { return kind_; }
  int valuesPerLoad() const { return static_cast<int>(kind_); }
  int count() const { return static_cast<int>(values_.size()) / valuesPerLoad(); }

  // Value `column` (1 to valuesPerLoad()) of load `load` (1 to count()).
  float& at(int load, int column) { return values_.at(Offset(load, column)); }
  float at(int load, int column) const { return values_.at(Offset(load, column)); }

  // A load of zeros becomes load `behind` + 1 (`behind` 0 to count()).
  void InsertBehind(int behind);
  void Delete(int load);
  void Append(const std::vector<float>& values);  // valuesPerLoad() values
  void Reserve(int loads) { values_.reserve(static_cast<std::size_t>(loads) * valuesPerLoad()); }
  // Loads of zeros are added, or the last ones dropped, to `loads` loads.
  void Resize(int loads) { values_.resize(static_cast<std::size_t>(loads) * valuesPerLoad()); }
  bool operator==(const LoadTable&) const = default;

 private:
  std::size_t Offset(int load, int column) const;
  LoadKind kind_;
  std::vector<float> values_;
};

struct LoadCase {
  LoadTable nodalLoads{LoadKind::nodal};
  LoadTable memberLoads{LoadKind::member};
  bool operator==(const LoadCase&) const = default;
};

struct FrameModel {
  std::string heading;
  RecordTable<Node> nodes;
  RecordTable<Crossbeam> crossbeams;
  std::string elasticModulus;
  RecordTable<Section> sections;
  RecordTable<Member> members;
  RecordTable<LoadCase> loadCases;
  // Row capacities of the load tables: never below the count of any case, and
  // they only grow during an edit.
  int maxNodalLoads = 0;
  int maxMemberLoads = 0;

  int nodeCount() const { return nodes.count(); }
  int memberCount() const { return members.count(); }
  int crossbeamCount() const { return crossbeams.count(); }
  int sectionCount() const { return sections.count(); }
  int loadCaseCount() const { return loadCases.count(); }
  bool operator==(const FrameModel&) const = default;
};
