#include "check/geometry_rules.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "check/rule_support.h"

namespace {

std::string NodeName(int i) { return "il nodo " + std::to_string(i); }
std::string CrossbeamName(int i) { return "il traverso " + std::to_string(i); }

}  // namespace

std::vector<Finding> MemberLengths(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  for (int i = 1; i <= model.memberCount(); ++i) {
    const Member& member = model.members[i];
    const std::optional<int> first = ReferencedRecord(member.firstNode, model.nodeCount());
    const std::optional<int> second = ReferencedRecord(member.secondNode, model.nodeCount());
    if (!first || !second) continue;
    const int line = lines.member(i).secondNode;
    const std::string name = "l'asta " + std::to_string(i);
    if (*first == *second) {
      findings.push_back(ErrorAt(line, name + " collega il nodo " + std::to_string(*first) + " con se stesso"));
      continue;
    }
    const std::optional<Point> a = NodePoint(model.nodes[*first]);
    const std::optional<Point> b = NodePoint(model.nodes[*second]);
    if (a && b && *a == *b) {
      findings.push_back(ErrorAt(line, name + " collega i nodi " + std::to_string(*first) + " e " +
                                           std::to_string(*second) + ", che stanno nello stesso punto"));
    }
  }
  return findings;
}

std::vector<Finding> UnconnectedNodes(const FrameModel& model, const FrameLines& lines) {
  std::vector<bool> connected(static_cast<std::size_t>(model.nodeCount()) + 1, false);
  for (const Member& member : model.members) {
    for (const std::string* end : {&member.firstNode, &member.secondNode}) {
      if (const std::optional<int> node = ReferencedRecord(*end, model.nodeCount())) {
        connected[static_cast<std::size_t>(*node)] = true;
      }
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
std::vector<Finding> CoincidentNodes(const FrameModel& model, const FrameLines& lines) {
  std::vector<std::tuple<double, double, int>> placed;
  placed.reserve(static_cast<std::size_t>(model.nodeCount()));
  for (int i = 1; i <= model.nodeCount(); ++i) {
    if (const std::optional<Point> point = NodePoint(model.nodes[i])) placed.emplace_back(point->x, point->y, i);
  }
  std::sort(placed.begin(), placed.end());
  std::vector<Finding> findings;
  std::size_t first = 0;
  for (std::size_t k = 1; k < placed.size(); ++k) {
    const bool samePoint = std::get<0>(placed[k]) == std::get<0>(placed[first]) &&
                           std::get<1>(placed[k]) == std::get<1>(placed[first]);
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

std::vector<Finding> CrossbeamNodeRepeats(const FrameModel& model, const FrameLines& lines) {
  std::vector<int> namedBy(static_cast<std::size_t>(model.nodeCount()) + 1, 0);
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    const std::vector<float> nodes = CrossbeamNodes(model.crossbeams[i]);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      const std::optional<int> node = ReferencedRecord(nodes[k], model.nodeCount());
      if (!node) continue;
      int& earlier = namedBy[static_cast<std::size_t>(*node)];
      const int line = lines.crossbeam(i).node(static_cast<int>(k) + 1);
      if (earlier == i) {
        findings.push_back(WarningAt(line, CrossbeamName(i) + " nomina due volte il nodo " + std::to_string(*node)));
      } else if (earlier != 0) {
        findings.push_back(WarningAt(line, CrossbeamName(i) + " nomina il nodo " + std::to_string(*node) +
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
std::vector<Finding> CrossbeamLevels(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    const std::vector<float> nodes = CrossbeamNodes(model.crossbeams[i]);
    std::optional<int> level;  // the first node that stands at a known point
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      const std::optional<int> node = ReferencedRecord(nodes[k], model.nodeCount());
      if (!node || !NodePoint(model.nodes[*node])) continue;
      if (!level) {
        level = node;
        continue;
      }
      const Point here = *NodePoint(model.nodes[*node]);
      const Point there = *NodePoint(model.nodes[*level]);
      if (here.y == there.y) continue;
      findings.push_back(WarningAt(lines.crossbeam(i).node(static_cast<int>(k) + 1),
                                   CrossbeamName(i) + " collega il nodo " + std::to_string(*node) + " (y = " +
                                       model.nodes[*node].y + ") al nodo " + std::to_string(*level) + " (y = " +
                                       model.nodes[*level].y + "), ma un traverso è orizzontale"));
    }
  }
  return findings;
}

std::vector<Finding> SingleNodeCrossbeams(const FrameModel& model, const FrameLines& lines) {
  std::vector<Finding> findings;
  for (int i = 1; i <= model.crossbeamCount(); ++i) {
    const std::size_t size = CrossbeamNodes(model.crossbeams[i]).size();
    if (size == 1) findings.push_back(WarningAt(lines.crossbeam(i).node(1), CrossbeamName(i) + " collega un solo nodo"));
    if (size == 0) {
      findings.push_back(WarningAt(lines.crossbeam(i).terminator, CrossbeamName(i) + " non collega nessun nodo"));
    }
  }
  return findings;
}
