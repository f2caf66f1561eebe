#include "check/geometry_rules.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "check/rule_support.h"
#include "structure/numeric_frame.h"

namespace {

std::string NodeName(int i) { return "il nodo " + std::to_string(i); }
std::string CrossbeamName(int i) { return "il traverso " + std::to_string(i); }

}  // namespace

std::vector<Finding> MemberLengths(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = 1; i <= model.memberCount(); ++i) {
    const auto& [first, second] = frame.ends(i);
    if (!first || !second) continue;
    const int line = lines.member(i).secondNode;
    const std::string name = "l'asta " + std::to_string(i);
    if (*first == *second) {
      findings.push_back(ErrorAt(line, name + " collega il nodo " + std::to_string(*first) + " con se stesso"));
      continue;
    }
    const std::optional<Point>& a = frame.point(*first);
    const std::optional<Point>& b = frame.point(*second);
    if (a && b && *a == *b) {
      findings.push_back(ErrorAt(line, name + " collega i nodi " + std::to_string(*first) + " e " +
                                           std::to_string(*second) + ", che stanno nello stesso punto"));
    }
  }
  return findings;
}

std::vector<Finding> UnconnectedNodes(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<bool> connected(static_cast<std::size_t>(model.nodeCount()) + 1, false);
  for (int i = 1; i <= model.memberCount(); ++i) {
    for (const std::optional<int>& node : {frame.ends(i).first, frame.ends(i).second}) {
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

// Nodes are sorted by their point, so that nodes at one point stand together;
// each is named with the first node (lowest number) at its point.
std::vector<Finding> CoincidentNodes(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<std::tuple<double, double, int>> placed;
  placed.reserve(static_cast<std::size_t>(model.nodeCount()));
  for (int i = 1; i <= model.nodeCount(); ++i) {
    if (const std::optional<Point>& point = frame.point(i)) placed.emplace_back(point->x, point->y, i);
  }
  std::sort(placed.begin(), placed.end());
  std::vector<Finding> findings;
  std::size_t first = 0;
  for (std::size_t k = 1; k < placed.size(); ++k) {
    const bool samePoint =
        std::get<0>(placed[k]) == std::get<0>(placed[first]) && std::get<1>(placed[k]) == std::get<1>(placed[first]);
    if (!samePoint) {
      first = k;
      continue;
    }
    const int node = std::get<2>(placed[k]);
    findings.push_back(WarningAt(lines.node(node).x, NodeName(node) + " sta nello stesso punto del nodo " +
                                                         std::to_string(std::get<2>(placed[first]))));
  }
  return findings;
}

std::vector<Finding> CrossbeamNodeRepeats(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<int> namedBy(static_cast<std::size_t>(model.nodeCount()) + 1, 0);
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    const NumericCrossbeam& crossbeam = frame.numeric().crossbeam(i);
    for (std::size_t k = 0; k < crossbeam.nodes.size(); ++k) {
      const int node = crossbeam.nodes[k];
      int& earlier = namedBy[static_cast<std::size_t>(node)];
      const int line = lines.crossbeam(i).node(crossbeam.positions[k]);
      if (earlier == i) {
        findings.push_back(WarningAt(line, CrossbeamName(i) + " nomina due volte il nodo " + std::to_string(node)));
      } else if (earlier != 0) {
        findings.push_back(WarningAt(line, CrossbeamName(i) + " nomina il nodo " + std::to_string(node) +
                                               ", già nel traverso " + std::to_string(earlier)));
      } else {
        earlier = i;
      }
    }
  }
  return findings;
}

// Every node of a crossbeam is compared with its first node that stands at a
// known point.
std::vector<Finding> CrossbeamLevels(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    const NumericCrossbeam& crossbeam = frame.numeric().crossbeam(i);
    std::optional<int> level;  // the first node that stands at a known point
    for (std::size_t k = 0; k < crossbeam.nodes.size(); ++k) {
      const int node = crossbeam.nodes[k];
      if (!frame.point(node)) continue;
      if (!level) {
        level = node;
        continue;
      }
      if (frame.point(node)->y == frame.point(*level)->y) continue;
      findings.push_back(WarningAt(lines.crossbeam(i).node(crossbeam.positions[k]),
                                   CrossbeamName(i) + " collega il nodo " + std::to_string(node) +
                                       " (y = " + model.nodes[node].y.str() + ") al nodo " + std::to_string(*level) +
                                       " (y = " + model.nodes[*level].y.str() + "), ma un traverso è orizzontale"));
    }
  }
  return findings;
}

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
