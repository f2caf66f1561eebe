#include "check/reference_rules.h"

#include <optional>
#include <string>

#include "check/rule_support.h"

namespace {

// A reference held as text, as a message names it: quoted when it is no number.
std::string ReferenceText(const std::string& text) { return NumberValue(text) ? text : Quoted(text); }

std::string Case(int loadCase) { return " dello schema di carico " + std::to_string(loadCase); }

}  // namespace

std::vector<Finding> MemberEndReferences(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  for (int i = 1; i <= model.memberCount(); ++i) {
    const Member& member = model.members[i];
    const MemberLines& at = lines.member(i);
    for (const auto& [node, line] : {std::pair{&member.firstNode, at.firstNode}, {&member.secondNode, at.secondNode}}) {
      if (const auto fault = ReferenceFault(*node, model.nodeCount(), kNodeWords)) {
        findings.push_back(ErrorAt(line, "l'asta " + std::to_string(i) + " collega il nodo " + ReferenceText(*node) + *fault));
      }
    }
  }
  return findings;
}

std::vector<Finding> MemberSectionReferences(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  for (int i = 1; i <= model.memberCount(); ++i) {
    const std::string& section = model.members[i].section;
    if (const auto fault = ReferenceFault(section, model.sectionCount(), kSectionWords)) {
      findings.push_back(ErrorAt(lines.member(i).section, "l'asta " + std::to_string(i) + " ha il tipo di sezione " +
                                                              ReferenceText(section) + *fault));
    }
  }
  return findings;
}

std::vector<Finding> CrossbeamNodeReferences(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    const std::vector<float> nodes = CrossbeamNodes(model.crossbeams[i]);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      if (const auto fault = ReferenceFault(nodes[k], model.nodeCount(), kNodeWords)) {
        findings.push_back(ErrorAt(lines.crossbeam(i).node(static_cast<int>(k) + 1), "il traverso " + std::to_string(i) +
                                                                       " collega il nodo " + NumberWords(nodes[k]) + *fault));
      }
    }
  }
  return findings;
}

std::vector<Finding> NodalLoadReferences(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  for (int c = 1; c <= model.loadCaseCount(); ++c) {
    const LoadTable& loads = model.loadCases[c].nodalLoads;
    for (int k = 1; k <= loads.count(); ++k) {
      const float node = loads.at(k, 1);
      if (const auto fault = ReferenceFault(node, model.nodeCount(), kNodeWords)) {
        findings.push_back(ErrorAt(lines.loadCase(c).nodalLoad(k)[0],
                                   "il carico concentrato " + std::to_string(k) + Case(c) + " è sul nodo " +
                                       NumberWords(node) + *fault));
      }
    }
  }
  return findings;
}

std::vector<Finding> MemberLoadReferences(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  for (int c = 1; c <= model.loadCaseCount(); ++c) {
    const LoadTable& loads = model.loadCases[c].memberLoads;
    for (int k = 1; k <= loads.count(); ++k) {
      const float member = loads.at(k, 1);
      if (const auto fault = ReferenceFault(member, model.memberCount(), kMemberWords)) {
        findings.push_back(ErrorAt(lines.loadCase(c).memberLoad(k)[0],
                                   "il carico distribuito " + std::to_string(k) + Case(c) + " è sull'asta " +
                                       NumberWords(member) + *fault));
      }
    }
  }
  return findings;
}
