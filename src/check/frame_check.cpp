#include "check/frame_check.h"

#include "check/geometry_rules.h"
#include "check/reference_rules.h"
#include "check/rule_support.h"
#include "check/stability_rules.h"
#include "check/value_rules.h"
#include "structure/length_table.h"

namespace {

using Rule = std::vector<Finding> (*)(const CheckedFrame&);

constexpr Rule kReferenceRules[] = {
    MemberEndReferences, MemberSectionReferences, CrossbeamNodeReferences, NodalLoadReferences, MemberLoadReferences,
};

// The rest, group by group; the order of the rules is the order of their
// findings on one line (the stability rule last).
constexpr Rule kValueRules[] = {
    NodeValues, ElasticModulusValue, SectionValues, MemberValues, LoadValues,
};

// The geometry rules after MemberLengths, which reads no text and may run
// once the model is let go.
constexpr Rule kLaterGeometryRules[] = {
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
  ApplyRules(kValueRules, frame, findings);
  Append(findings, MemberLengths(frame));
  ApplyRules(kLaterGeometryRules, frame, findings);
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

// The members' lengths, two lookups into the nodes each, are worked out once
// for MemberLengths and the stability rule, after the model is let go: the
// table is not held beside it at the check's peak. MemberLengths' findings
// still go between those of the rules before it and after it, so that on
// one line they stand in the order of the rules.
std::vector<Finding> CheckFrameLettingGo(FrameModel&& model, const FrameLines& lines, const NumericFrame& numeric) {
  std::vector<Finding> earlier;
  std::vector<Finding> later;
  {
    const CheckedFrame frame(model, lines, numeric);
    ApplyRules(kReferenceRules, frame, earlier);
    ApplyRules(kValueRules, frame, earlier);
    ApplyRules(kLaterGeometryRules, frame, later);
  }
  model = FrameModel{};
  const LengthTable lengths(numeric);
  std::vector<Finding> findings = std::move(earlier);
  Append(findings, MemberLengths(numeric, lengths, lines));
  Append(findings, std::move(later));
  SortByLine(findings);
  // Sorted again with the stability rule's findings last: on one line they
  // follow the others, as CheckFrame has them.
  Append(findings, Mechanisms(numeric, lengths, lines));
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
