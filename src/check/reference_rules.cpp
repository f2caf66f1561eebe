/*
 * Reports as errors the references that name no record: member ends, section types, crossbeam
 * nodes and the targets of loads. The member and crossbeam rules first skip what the numeric frame
 * has resolved, and only for the rest go back to the model's values. ReferenceFault then decides
 * what is wrong and supplies the end of the sentence, to which these rules add the start and the
 * line. The two load rules share one function, told apart by a small description of each kind.
 */
#include "check/reference_rules.h"

#include <optional>
#include <string>

#include "check/rule_support.h"
#include "structure/numeric_frame.h"

namespace {

// A reference held as text, as a message names it: quoted when it is no number.
std::string ReferenceText(std::string_view text) { return NumberValue(text) ? std::string(text) : Quoted(text); }

std::string Case(int loadCase) { return " dello schema di carico " + std::to_string(loadCase); }

}  // namespace

std::vector<Finding> MemberEndReferences(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = 1; i <= model.memberCount(); ++i) {
    if (frame.numeric().member(i).firstNode && frame.numeric().member(i).secondNode) continue;
    const Member& member = model.members[i];
    const MemberLines& at = lines.member(i);
    // Both ends are tested again, since the member gets here when just one is missing.
    // ReferenceFault returns nothing for a good end, so a member can give one finding or two, each
    // on the line of its own end.
    for (const auto& [node, line] : {std::pair{&member.firstNode, at.firstNode}, {&member.secondNode, at.secondNode}}) {
      if (const auto fault = ReferenceFault(*node, model.nodeCount(), kNodeWords)) {
        findings.push_back(
            ErrorAt(line, "l'asta " + std::to_string(i) + " collega il nodo " + ReferenceText(*node) + *fault));
      }
    }
  }
  return findings;
}

std::vector<Finding> MemberSectionReferences(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = 1; i <= model.memberCount(); ++i) {
    if (frame.numeric().member(i).section) continue;
    const FieldText& section = model.members[i].kind.section();
    if (const auto fault = ReferenceFault(section, model.sectionCount(), kSectionWords)) {
      findings.push_back(ErrorAt(lines.member(i).section, "l'asta " + std::to_string(i) + " ha il tipo di sezione " +
                                                              ReferenceText(section) + *fault));
    }
  }
  return findings;
}

std::vector<Finding> CrossbeamNodeReferences(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    if (frame.numeric().crossbeam(i).complete) continue;
    // The nodes are read again from the model because the message must show the number as it was
    // given, even when it names no record. Index k counts from 0 and the positions in the line
    // table from 1, hence the + 1 below.
    const std::vector<float> nodes = CrossbeamNodes(model.crossbeams[i]);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      if (const auto fault = ReferenceFault(nodes[k], model.nodeCount(), kNodeWords)) {
        findings.push_back(
            ErrorAt(lines.crossbeam(i).node(static_cast<int>(k) + 1),
                    "il traverso " + std::to_string(i) + " collega il nodo " + NumberWords(nodes[k]) + *fault));
      }
    }
  }
  return findings;
}

namespace {

// What tells nodal loads and member loads apart in this rule.
struct LoadReference {
  // Pointers to members pick the table of loads and the matching line lookup, so both kinds go
  // through the same loop. The words are held by reference, which is sound for the constants
  // passed here, as they last as long as the program.
  LoadTable LoadCase::*loads;
  LoadLines (LoadCaseLines::*lines)(int) const;
  const char* load;    // "il carico concentrato "
  const char* target;  // " è sul nodo "
  const TableWords& words;
};

// `count` is the size of the table that the loads refer to, not the number of loads. The value
// tested is the first of the load, and the finding goes to the first of its lines.
std::vector<Finding> LoadReferences(const CheckedFrame& frame, const LoadReference& kind, int count) {
  std::vector<Finding> findings;
  for (int c = 1; c <= frame.model.loadCaseCount(); ++c) {
    const LoadTable& loads = frame.model.loadCases[c].*kind.loads;
    for (int k = 1; k <= loads.count(); ++k) {
      const float record = loads.at(k, 1);
      if (const auto fault = ReferenceFault(record, count, kind.words)) {
        findings.push_back(
            ErrorAt((frame.lines.loadCase(c).*kind.lines)(k)[0],
                    kind.load + std::to_string(k) + Case(c) + kind.target + NumberWords(record) + *fault));
      }
    }
  }
  return findings;
}

}  // namespace

// With 30 nodes, load 2 of case 1 placed on node 31 reads "il carico concentrato 2 dello schema di
// carico 1 è sul nodo 31, ma i nodi sono 30".
std::vector<Finding> NodalLoadReferences(const CheckedFrame& frame) {
  return LoadReferences(
      frame, {&LoadCase::nodalLoads, &LoadCaseLines::nodalLoad, "il carico concentrato ", " è sul nodo ", kNodeWords},
      frame.model.nodeCount());
}

std::vector<Finding> MemberLoadReferences(const CheckedFrame& frame) {
  return LoadReferences(
      frame, {&LoadCase::memberLoads, &LoadCaseLines::memberLoad, "il carico distribuito ", " è sull'asta ", kMemberWords},
      frame.model.memberCount());
}
