#pragma once
// Where each value of an input data file stands: the line (from 1) on which
// the reader met it, so that a finding about a value can point at its line.
// A line of 0 means the value is not in the file (a spring constant of a node
// without "C", the third value of a rectangular section, the foundation of a
// member of type "T").
//
// The tables keep their records compact (model/compact_lines.h) and give
// each record back whole, by value.
#include <array>
#include <vector>

#include "model/compact_lines.h"
#include "model/crossbeam_lines.h"

struct NodeLines {
  int x = 0;
  int y = 0;
  int restraint = 0;
  int springConstant = 0;
};
template <>
struct LineLayout<NodeLines>
    : NamedLineLayout<NodeLines, &NodeLines::x, &NodeLines::y, &NodeLines::restraint, &NodeLines::springConstant> {};

struct SectionLines {
  int shape = 0;
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
};
template <>
struct LineLayout<SectionLines> : NamedLineLayout<SectionLines, &SectionLines::shape, &SectionLines::value1,
                                                  &SectionLines::value2, &SectionLines::value3> {};

struct MemberLines {
  int firstNode = 0;
  int secondNode = 0;
  int memberType = 0;
  int section = 0;
  int foundationWidth = 0;
  int subgradeModulus = 0;
};
template <>
struct LineLayout<MemberLines>
    : NamedLineLayout<MemberLines, &MemberLines::firstNode, &MemberLines::secondNode, &MemberLines::memberType,
                      &MemberLines::section, &MemberLines::foundationWidth, &MemberLines::subgradeModulus> {};

// The lines of the values of one load, by column: [0] the node or member
// number, then its components (a member load uses three).
using LoadLines = std::array<int, 4>;

struct LoadCaseLines {
  int nodalCount = 0;
  int memberCount = 0;
  CompactLines<LoadLines> nodalLoads;   // load k is number k
  CompactLines<LoadLines> memberLoads;  // load k is number k
  LoadLines nodalLoad(int k) const { return nodalLoads.at(k); }
  LoadLines memberLoad(int k) const { return memberLoads.at(k); }
};

// Every table is numbered from 1, as in FrameModel. A record the reader did
// not meet has all its lines 0.
struct FrameLines {
  int heading = 0;
  int nodeCount = 0;
  int memberCount = 0;
  int crossbeamCount = 0;
  int sectionCount = 0;
  CompactLines<NodeLines> nodes;
  CrossbeamLinesTable crossbeams;
  int elasticModulus = 0;
  CompactLines<SectionLines> sections;
  CompactLines<MemberLines> members;
  std::vector<LoadCaseLines> loadCases;
  // The lines that hold a comma outside double quotes, in file order: each
  // splits its value in two, and every value after it is read one place on.
  std::vector<int> commaLines;

  NodeLines node(int number) const { return nodes.at(number); }
  CrossbeamLines crossbeam(int number) const { return crossbeams.at(number); }
  SectionLines section(int number) const { return sections.at(number); }
  MemberLines member(int number) const { return members.at(number); }
  const LoadCaseLines& loadCase(int number) const { return LineOf(loadCases, number); }
};
