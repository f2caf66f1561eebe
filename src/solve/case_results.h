#pragma once
// The results of one load case, for the report and for a drawing of them:
// node displacements (frame axes), reactions, member end forces and the
// forces and displacements anywhere inside a member (member axes), and the
// equilibrium of the whole frame.
#include <Eigen/Core>
#include <array>
#include <optional>
#include <vector>

#include "structure/frame_loads.h"
#include "structure/frame_members.h"
#include "structure/frame_unknowns.h"
#include "structure/member_sections.h"

// ux, uy (m), rz (rad); or Rx, Ry (kN), Mz (kN·m): frame axes.
using NodeValues = std::array<double, 3>;

// What the supports and springs of a node put on the frame, at every node
// whose code holds a "1" or a "C". A crossbeam's held horizontal position is
// carried by the lowest-numbered of its nodes that holds x with a "1".
struct Reaction {
  int node = 0;
  NodeValues values{};
};

// Forces (kN) and the moment about the origin (kN·m), frame axes.
struct Resultant {
  double fx = 0;
  double fy = 0;
  double mz = 0;
  Resultant& operator+=(const Resultant& other);
};

struct CaseEquilibrium {
  Resultant loads;      // nodal and member loads
  Resultant reactions;  // supports and springs
  Resultant soil;       // the Winkler foundations
  Resultant residual() const;  // their sum: zero but for rounding
};

class CaseResults {
 public:
  CaseResults(const FrameMembers& members, const FrameUnknowns& unknowns, int loadCase,
              const Eigen::VectorXd& displacements);

  int loadCase() const { return loadCase_; }
  const NumericFrame& frame() const { return members_->frame(); }
  const NodeValues& displacement(int node) const { return displacements_[static_cast<std::size_t>(node - 1)]; }
  const std::vector<Reaction>& reactions() const { return reactions_; }
  const CaseEquilibrium& equilibrium() const { return equilibrium_; }
  // The member's uniform load in the case, in its own axes.
  const MemberAxesLoad& load(int member) const { return loads_[static_cast<std::size_t>(member - 1)]; }
  // Empty when the member has no element (its data are not valid).
  std::optional<MemberSections> Sections(int member) const;
  // Foundation members under which the soil is in tension somewhere (w < 0).
  const std::vector<int>& soilInTension() const { return soilInTension_; }

 private:
  ElementVector EndDisplacements(const MemberElement& element, const NumericMember& member) const;
  void AddMemberForces(std::vector<NodeValues>& onNodes);
  void FindReactions(const std::vector<NodeValues>& onNodes, const std::vector<NodeValues>& applied);
  void SumLoads(const std::vector<NodeValues>& applied);

  const FrameMembers* members_;
  const FrameUnknowns* unknowns_;
  int loadCase_;
  std::vector<NodeValues> displacements_;
  std::vector<MemberAxesLoad> loads_;
  std::vector<Reaction> reactions_;
  CaseEquilibrium equilibrium_;
  std::vector<int> soilInTension_;
};
