#pragma once
// Where each value of an input data file stands: the line (from 1) on which
// the reader met it, so that a finding about a value can point at its line.
// A line of 0 means the value is not in the file (a spring constant of a node
// without "C", the third value of a rectangular section, the foundation of a
// member of type "T").
#include <array>
#include <cstddef>
#include <vector>

struct NodeLines {
  int x = 0;
  int y = 0;
  int restraint = 0;
  int springConstant = 0;
};

// The line of element `number` (from 1) of `table`; 0 when the reader did not
// meet it (a model built in memory has no lines).
template <class Line>
const Line& LineOf(const std::vector<Line>& table, int number) {
  static const Line kNotMet{};
  if (number < 1 || static_cast<std::size_t>(number) > table.size()) return kNotMet;
  return table[static_cast<std::size_t>(number - 1)];
}

struct CrossbeamLines {
  std::vector<int> nodes;  // nodes[k - 1]: the node number at position k
  int terminator = 0;
  int node(int position) const { return LineOf(nodes, position); }
};

struct SectionLines {
  int shape = 0;
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
};

struct MemberLines {
  int firstNode = 0;
  int secondNode = 0;
  int memberType = 0;
  int section = 0;
  int foundationWidth = 0;
  int subgradeModulus = 0;
};

// The lines of the values of one load, by column: [0] the node or member
// number, then its components (a member load uses three).
using LoadLines = std::array<int, 4>;

struct LoadCaseLines {
  int nodalCount = 0;
  int memberCount = 0;
  std::vector<LoadLines> nodalLoads;   // nodalLoads[k - 1]: load k
  std::vector<LoadLines> memberLoads;  // memberLoads[k - 1]: load k
  const LoadLines& nodalLoad(int k) const { return LineOf(nodalLoads, k); }
  const LoadLines& memberLoad(int k) const { return LineOf(memberLoads, k); }
};

// Every table is numbered from 1, as in FrameModel: record i at index i - 1.
// A record the reader did not meet has all its lines 0.
struct FrameLines {
  int heading = 0;
  int nodeCount = 0;
  int memberCount = 0;
  int crossbeamCount = 0;
  int sectionCount = 0;
  std::vector<NodeLines> nodes;
  std::vector<CrossbeamLines> crossbeams;
  int elasticModulus = 0;
  std::vector<SectionLines> sections;
  std::vector<MemberLines> members;
  std::vector<LoadCaseLines> loadCases;
  // The lines that hold a comma outside double quotes, in file order: each
  // splits its value in two, and every value after it is read one place on.
  std::vector<int> commaLines;

  const NodeLines& node(int number) const { return LineOf(nodes, number); }
  const CrossbeamLines& crossbeam(int number) const { return LineOf(crossbeams, number); }
  const SectionLines& section(int number) const { return LineOf(sections, number); }
  const MemberLines& member(int number) const { return LineOf(members, number); }
  const LoadCaseLines& loadCase(int number) const { return LineOf(loadCases, number); }
};
