#pragma once
// Frames for the analysis tests, written straight as numbers (kN, m): nodes
// with their codes, members of one section, load cases.
#include <string>
#include <vector>

#include "solve/linear_analysis.h"
#include "structure/numeric_frame.h"

// E 30000 N/mm²; a rectangle 0.3 × 0.5 m; ν 0.2.
inline constexpr double kModulus = 3e7;  // kN/m²
inline constexpr double kArea = 0.15;
inline constexpr double kShearArea = 0.125;
inline constexpr double kInertia = 0.003125;
inline constexpr double kShearModulus = kModulus / 2.4;
inline constexpr double kEi = kModulus * kInertia;
inline constexpr double kEa = kModulus * kArea;
inline constexpr double kGas = kShearModulus * kShearArea;

class NumericSketch {
 public:
  NumericSketch() {
    frame_.elasticModulus = kModulus;
    frame_.sections.push_back({true, true, SectionProperties{kArea, kShearArea, kInertia}});
    frame_.loadCases.emplace_back();
  }
  int Node(double x, double y, const char* code = "000", double spring = 0) {
    NumericNode node;
    node.point = Point{x, y};
    node.restraint = ParseRestraintCode(code);
    if (spring > 0) node.springConstant = spring;
    frame_.nodes.push_back(node);
    return frame_.nodeCount();
  }
  // A section of its own: area, shear area, inertia.
  int Section(double area, double shearArea, double inertia) {
    frame_.sections.push_back({false, true, SectionProperties{area, shearArea, inertia}});
    return frame_.sectionCount();
  }
  int Beam(int from, int to, int section = 1) {
    frame_.members.push_back({from, to, MemberKind::beam, section});
    return frame_.memberCount();
  }
  // `modulus` kN/m per metre: width × subgrade modulus.
  int Foundation(int from, int to, double modulus, int section = 1) {
    frame_.members.push_back({from, to, MemberKind::winkler, section});
    frame_.foundations.push_back({frame_.memberCount(), {modulus, modulus}});  // 1 m wide
    return frame_.memberCount();
  }
  void Crossbeam(std::vector<int> nodes) {
    NumericCrossbeam crossbeam;
    for (std::size_t k = 0; k < nodes.size(); ++k) crossbeam.positions.push_back(static_cast<int>(k) + 1);
    crossbeam.positionCount = static_cast<int>(nodes.size());
    crossbeam.nodes = std::move(nodes);
    frame_.crossbeams.push_back(std::move(crossbeam));
  }
  void NewCase() { frame_.loadCases.emplace_back(); }
  // On the last case.
  void NodalLoad(int node, double fx, double fy, double mz = 0) {
    frame_.loadCases.back().nodalLoads.push_back({node, fx, fy, mz});
  }
  void MemberLoad(int member, double px, double py) { frame_.loadCases.back().memberLoads.push_back({member, px, py}); }
  const NumericFrame& frame() const { return frame_; }

 private:
  NumericFrame frame_;
};

// Every case of the frame, solved.
inline std::vector<CaseResults> SolveAll(const LinearAnalysis& analysis) {
  return analysis.SolveCases(1, analysis.frame().loadCaseCount());
}
