#include "check/frame_check.h"

#include "check/geometry_rules.h"
#include "check/reference_rules.h"
#include "check/rule_support.h"
#include "check/stability_rules.h"
#include "check/value_rules.h"

namespace {

using Rule = std::vector<Finding> (*)(const CheckedFrame&);

constexpr Rule kReferenceRules[] = {
    MemberEndReferences, MemberSectionReferences, CrossbeamNodeReferences, NodalLoadReferences, MemberLoadReferences,
};

// The rest, group by group; the order of the rules is the order of their
// findings on one line (the stability rule last).
constexpr Rule kOtherRules[] = {
    // values
    NodeValues,
    ElasticModulusValue,
    SectionValues,
    MemberValues,
    LoadValues,
    // geometry
    MemberLengths,
    UnconnectedNodes,
    CoincidentNodes,
    CrossbeamNodeRepeats,
    CrossbeamLevels,
    SingleNodeCrossbeams,
};

constexpr Rule kStabilityRules[] = {
    Mechanisms,
};

template <std::size_t N>
void ApplyRules(const Rule (&rules)[N], const CheckedFrame& frame, std::vector<Finding>& findings) {
  for (const Rule rule : rules) Append(findings, rule(frame));
}

std::vector<Finding> CheckedFindings(const CheckedFrame& frame, bool withStability) {
  std::vector<Finding> findings;
  ApplyRules(kReferenceRules, frame, findings);
  ApplyRules(kOtherRules, frame, findings);
  if (withStability) ApplyRules(kStabilityRules, frame, findings);
  SortByLine(findings);
  return findings;
}

}  // namespace

std::vector<Finding> CheckReferences(const FrameModel& model, const FrameLines& lines) {
  const CheckedFrame frame(model, lines);
  std::vector<Finding> findings;
  ApplyRules(kReferenceRules, frame, findings);
  SortByLine(findings);
  return findings;
}

std::vector<Finding> CheckFrame(const FrameModel& model, const FrameLines& lines) {
  return CheckedFindings(CheckedFrame(model, lines), true);
}

std::vector<Finding> CheckFrame(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric) {
  return CheckedFindings(CheckedFrame(model, lines, numeric), true);
}

std::vector<Finding> CheckFrameLettingGo(FrameModel&& model, const FrameLines& lines, const NumericFrame& numeric) {
  std::vector<Finding> findings = CheckedFindings(CheckedFrame(model, lines, numeric), false);
  model = FrameModel{};
  // Sorted again with the stability rule's findings last: on one line they
  // follow the others, as CheckFrame has them.
  Append(findings, Mechanisms(numeric, lines));
  SortByLine(findings);
  return findings;
}

std::vector<Finding> CheckAllButStability(const FrameModel& model, const FrameLines& lines) {
  return CheckedFindings(CheckedFrame(model, lines), false);
}

std::vector<Finding> CheckAllButStability(const FrameModel& model, const FrameLines& lines,
                                          const NumericFrame& numeric) {
  return CheckedFindings(CheckedFrame(model, lines, numeric), false);
}
