#include "check/frame_check.h"

#include "check/geometry_rules.h"
#include "check/reference_rules.h"
#include "check/rule_support.h"
#include "check/stability_rules.h"
#include "check/value_rules.h"

namespace {

using Rule = std::vector<Finding> (*)(const FrameModel&, const FrameLines&);

constexpr Rule kReferenceRules[] = {
    MemberEndReferences, MemberSectionReferences, CrossbeamNodeReferences, NodalLoadReferences, MemberLoadReferences,
};

// The rest, group by group; the order of the rules is the order of their
// findings on one line.
constexpr Rule kOtherRules[] = {
    NodeValues,      ElasticModulusValue,  SectionValues,    MemberValues, LoadValues,           // values
    MemberLengths,   UnconnectedNodes,     CoincidentNodes,  CrossbeamNodeRepeats, CrossbeamLevels,  // geometry
    SingleNodeCrossbeams,
    Mechanisms,  // stability
};

template <std::size_t N>
void ApplyRules(const Rule (&rules)[N], const FrameModel& model, const FrameLines& lines,
                std::vector<Finding>& findings) {
  for (const Rule rule : rules) Append(findings, rule(model, lines));
}

}  // namespace

std::vector<Finding> CheckReferences(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  ApplyRules(kReferenceRules, model, lines, findings);
  SortByLine(findings);
  return findings;
}

std::vector<Finding> CheckFrame(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  ApplyRules(kReferenceRules, model, lines, findings);
  ApplyRules(kOtherRules, model, lines, findings);
  SortByLine(findings);
  return findings;
}
