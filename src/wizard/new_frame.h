#pragma once
// The wizard's own working tables: the frame part of a new file as it is typed.
// Coordinates, spring constants, crossbeam nodes, the elastic modulus and the
// section values are numbers; restraint codes, shapes and member fields are
// texts, exactly as typed.
#include <string>
#include <vector>

namespace wizard {

struct NewNode {
  float x = 0;
  float y = 0;
  std::string restraint;     // 0 to 3 characters of "C", "1", "0"
  float springConstant = 0;  // asked only when the restraint holds a "C"
  bool HasSpring() const { return restraint.find('C') != std::string::npos; }
};

struct NewSection {
  std::string shape;  // "R", "G" or whatever else was typed
  float value1 = 0;
  float value2 = 0;
  float value3 = 0;  // stays 0 for "R"
  bool IsRectangular() const { return shape == "R"; }
};

struct NewMember {
  std::string firstNode;
  std::string secondNode;
  std::string memberType;  // "T" or "W"
  std::string section;
  std::string foundationWidth;  // typed only for "W"
  std::string subgradeModulus;  // typed only for "W"
  bool IsWinkler() const { return memberType == "W"; }
};

struct NewFrame {
  std::string heading;
  int nodeCount = 0;
  int memberCount = 0;
  int crossbeamCount = 0;
  int sectionCount = 0;
  std::vector<NewNode> nodes;
  std::vector<std::vector<float>> crossbeams;  // the node numbers of each crossbeam
  float elasticModulus = 0;
  std::vector<NewSection> sections;
  std::vector<NewMember> members;
};

}  // namespace wizard
