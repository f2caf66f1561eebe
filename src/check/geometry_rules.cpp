/*
 * Turns the layout of a frame into findings: members whose ends meet, nodes that no member reaches
 * or that share a point, and crossbeams that repeat a node, are not level or join fewer than two
 * nodes. The rules are independent of each other: they walk records numbered from 1, decide on the
 * numeric frame, and use the line tables to place a finding in the file. A member whose ends meet
 * is an error, while the crossbeam and unconnected-node rules give warnings. Member lengths and
 * coincident nodes can also be checked from numbers and lines alone, without the model's text.
 */
#include "check/geometry_rules.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "check/coincident_nodes.h"
#include "check/rule_support.h"
#include "structure/numeric_frame.h"

namespace {

std::string NodeName(int i) { return "il nodo " + std::to_string(i); }
std::string CrossbeamName(int i) { return "il traverso " + std::to_string(i); }

}  // namespace

namespace {

// `coincide(i)`: member i's ends, two nodes, stand at known points, and at the same one.
template <class Coincide>
std::vector<Finding> MemberLengthFindings(const NumericFrame& numeric, const FrameLines& lines, Coincide coincide) {
  // Both forms of the rule share this loop; only the test for coinciding ends differs. A member
  // that lacks either end is skipped, as there is no pair to compare; MemberEndReferences deals
  // with such ends.
  std::vector<Finding> findings;
  for (int i = 1; i <= numeric.memberCount(); ++i) {
    const NumericMember& member = numeric.member(i);
    const OptionalRecord& first = member.firstNode;
    const OptionalRecord& second = member.secondNode;
    if (!first || !second) continue;
    // The words are made only for a finding: nearly every member has none.
    const auto name = [i] { return "l'asta " + std::to_string(i); };
    const int line = lines.member(i).secondNode;
    // One node named twice is told apart from two nodes on one point, and the continue keeps a
    // member from getting both findings. A member from 4 to 4 stops here; one from 4 to 7 goes on
    // to the point test.
    if (*first == *second) {
      findings.push_back(ErrorAt(line, name() + " collega il nodo " + std::to_string(*first) + " con se stesso"));
      continue;
    }
    if (coincide(i)) {
      findings.push_back(ErrorAt(line, name() + " collega i nodi " + std::to_string(*first) + " e " +
                                           std::to_string(*second) + ", che stanno nello stesso punto"));
    }
  }
  return findings;
}

}  // namespace

// The lambda dereferences both ends without a test because MemberLengthFindings calls it only once
// it has found them. If either node has no known point the answer is false, so the member gives no
// finding. The points are compared with ==, and no tolerance is added here.
std::vector<Finding> MemberLengths(const CheckedFrame& frame) {
  const NumericFrame& numeric = frame.numeric();
  return MemberLengthFindings(numeric, frame.lines, [&numeric](int i) {
    const OptionalPoint& a = numeric.node(*numeric.member(i).firstNode).point;
    const OptionalPoint& b = numeric.node(*numeric.member(i).secondNode).point;
    return a && b && *a == *b;
  });
}

std::vector<Finding> MemberLengths(const NumericFrame& numeric, const LengthTable& lengths, const FrameLines& lines) {
  return MemberLengthFindings(numeric, lines, [&lengths](int i) { return lengths.endsCoincide(i); });
}

// Marks the nodes that members name, then warns about those left unmarked. The vector has one
// entry more than there are nodes, so that a node number is its own index and entry 0 stays
// unused. A member with only one valid end still connects that end.
std::vector<Finding> UnconnectedNodes(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<bool> connected(static_cast<std::size_t>(model.nodeCount()) + 1, false);
  for (int i = 1; i <= model.memberCount(); ++i) {
    const NumericMember& member = frame.numeric().member(i);
    for (const OptionalRecord& node : {member.firstNode, member.secondNode}) {
      if (node) connected[static_cast<std::size_t>(*node)] = true;
    }
  }
  std::vector<Finding> findings;
  for (int i = 1; i <= model.nodeCount(); ++i) {
    if (!connected[static_cast<std::size_t>(i)]) {
      findings.push_back(WarningAt(lines.node(i).x, NodeName(i) + " non è collegato da nessuna asta"));
    }
  }
  return findings;
}

std::vector<Finding> CoincidentNodes(const NumericFrame& numeric, const FrameLines& lines) {
  CoincidentNodeParts parts(numeric, lines, 1);
  parts.Find(0);
  return parts.Findings();
}

std::vector<Finding> CoincidentNodes(const CheckedFrame& frame) { return CoincidentNodes(frame.numeric(), frame.lines); }

// namedBy holds, per node, the first crossbeam that named it, or 0. If crossbeam 1 names 3, 5, 3,
// its last entry is told as a repeat within the crossbeam; if crossbeam 2 then names 5, it is told
// that 5 is already in crossbeam 1.
std::vector<Finding> CrossbeamNodeRepeats(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<int> namedBy(static_cast<std::size_t>(model.nodeCount()) + 1, 0);
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    const NumericCrossbeam& crossbeam = frame.numeric().crossbeam(i);
    const CrossbeamLines at = lines.crossbeam(i);
    for (std::size_t k = 0; k < crossbeam.nodes.size(); ++k) {
      const int node = crossbeam.nodes[k];
      int& earlier = namedBy[static_cast<std::size_t>(node)];
      const int line = at.node(crossbeam.positions[k]);
      if (earlier == i) {
        findings.push_back(WarningAt(line, CrossbeamName(i) + " nomina due volte il nodo " + std::to_string(node)));
      } else if (earlier != 0) {
        findings.push_back(WarningAt(line, CrossbeamName(i) + " nomina il nodo " + std::to_string(node) +
                                               ", già nel traverso " + std::to_string(earlier)));
      } else {
        // Set only on the first naming, so later findings keep citing the same crossbeam: a third
        // one that names node 5 is also sent back to crossbeam 1, not to crossbeam 2.
        earlier = i;
      }
    }
  }
  return findings;
}

namespace {

// A frame may hold tens of thousands of these: the words are put in one
// string made at its size, not in a chain of growing ones.
std::string LevelWords(int crossbeam, int node, std::string_view y, int level, std::string_view levelY) {
  // The numbers need named strings: the views in the array below point into them, and would dangle
  // if they were taken from temporaries.
  const std::string crossbeamNumber = std::to_string(crossbeam);
  const std::string nodeNumber = std::to_string(node);
  const std::string levelNumber = std::to_string(level);
  const std::string_view words[] = {"il traverso ", crossbeamNumber, " collega il nodo ", nodeNumber, " (y = ", y,
                                    ") al nodo ", levelNumber, " (y = ", levelY, "), ma un traverso è orizzontale"};
  std::size_t size = 0;
  for (const std::string_view word : words) size += word.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view word : words) text += word;
  return text;
}

}  // namespace

// Every node of a crossbeam is compared with its first node that stands at a
// known point.
std::vector<Finding> CrossbeamLevels(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    const NumericCrossbeam& crossbeam = frame.numeric().crossbeam(i);
    std::optional<int> level;  // the first node that stands at a known point
    std::optional<CrossbeamLines> at;  // looked up at the crossbeam's first finding, once
    for (std::size_t k = 0; k < crossbeam.nodes.size(); ++k) {
      const int node = crossbeam.nodes[k];
      const OptionalPoint& point = frame.numeric().node(node).point;
      // A node without a known point can neither set the level nor break it. This also makes the
      // dereference of the level node's point below valid, since a node becomes the level only
      // after passing this test.
      if (!point) continue;
      if (!level) {
        level = node;
        continue;
      }
      // With heights 3, 3, 3.5 and 3.5 the first node sets the level, the second agrees, and the
      // last two give a finding each, although they agree with one another. The comparison uses
      // the numbers, while the message shows y as the model holds it.
      if (point->y == frame.numeric().node(*level).point->y) continue;
      if (!at) at = lines.crossbeam(i);
      findings.push_back(WarningAt(at->node(crossbeam.positions[k]),
                                   LevelWords(i, node, model.nodes[node].y, *level, model.nodes[*level].y)));
    }
  }
  return findings;
}

// The two cases point at different lines: a lone node has a line of its own, at position 1, but an
// empty crossbeam has no node line, so its terminator is used.
std::vector<Finding> SingleNodeCrossbeams(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    const int size = frame.numeric().crossbeam(i).positionCount;
    if (size == 1)
      findings.push_back(WarningAt(lines.crossbeam(i).node(1), CrossbeamName(i) + " collega un solo nodo"));
    if (size == 0) {
      findings.push_back(WarningAt(lines.crossbeam(i).terminator, CrossbeamName(i) + " non collega nessun nodo"));
    }
  }
  return findings;
}
