#pragma once
// Each member's results sampled along it for the drawing: the forces N, V, M
// and the displacements along and across it.
#include <vector>

#include "draw/diagram_geometry.h"
#include "solve/case_results.h"
#include "structure/frame_members.h"

struct MemberResults {
  int member = 0;
  int firstNode = 0;
  int secondNode = 0;
  Point a;
  Point b;
  double length = 0;
  double foundation = 0;  // kN/m per metre; 0 without foundation
  double subgradeModulus = 0;  // kN/m³: the soil's pressure per metre of settlement
  std::vector<SectionState> sections;  // from x = 0 to the length
  std::vector<MemberDisplacement> displacements;  // at the same x
  double largestMomentAt = 0;  // x of the largest |M|

  std::vector<MemberValue> Values(double SectionState::*quantity) const;
};

// Every member that has an element, sampled closely enough that the curves
// look smooth and the largest |M| is one of the samples.
std::vector<MemberResults> SampleMembers(const FrameMembers& members, const CaseResults& results);

// The largest |displacement| (m) of any node or any point inside a member.
double LargestDisplacement(const std::vector<MemberResults>& members);
