// Nodes at the point of an earlier node, on frames of many nodes and many
// shared points, against a plain map of the first node at each point: the
// check's own table of points must find every repeat however its slots fill.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "check/coincident_nodes.h"
#include "check/geometry_rules.h"
#include "frame_sketch.h"
#include "structure/numeric_frame.h"

namespace {

// Node k (from 1) stands at one of `points` points, in turn.
FrameSketch NodesTakingTurns(int nodes, int points) {
  FrameSketch sketch;
  for (int k = 0; k < nodes; ++k) {
    const int point = k % points;
    sketch.nodes.push_back({std::to_string(point), std::to_string(point * 0.5 - 7), "000", ""});
  }
  return sketch;
}

std::vector<std::string> CoincidenceMessages(const std::vector<Finding>& findings) {
  std::vector<std::string> messages;
  for (const Finding& finding : findings) {
    if (finding.message.find("nello stesso punto del nodo") != std::string::npos) messages.push_back(finding.message);
  }
  return messages;
}

std::vector<std::string> ExpectedMessages(const FrameSketch& sketch) {
  std::map<std::pair<std::string, std::string>, int> firstAt;
  std::vector<std::string> messages;
  for (int i = 1; i <= static_cast<int>(sketch.nodes.size()); ++i) {
    const Node& node = sketch.nodes[static_cast<std::size_t>(i - 1)];
    const auto [at, isNew] = firstAt.try_emplace({node.x, node.y}, i);
    if (!isNew)
      messages.push_back("il nodo " + std::to_string(i) + " sta nello stesso punto del nodo " +
                         std::to_string(at->second));
  }
  return messages;
}

const std::vector<std::pair<int, int>> kNodesAndPoints = {{1, 1},     {2, 1},     {16, 16},    {17, 9},
                                                          {40, 1},    {100, 99},  {100, 37},   {1000, 999},
                                                          {1000, 600}, {3000, 2999}};

TEST(CoincidentNodes, EveryRepeatNamesTheFirstNodeAtItsPoint) {
  for (const auto& [nodes, points] : kNodesAndPoints) {
    const FrameSketch sketch = NodesTakingTurns(nodes, points);
    EXPECT_EQ(CoincidenceMessages(CheckSketch(sketch)), ExpectedMessages(sketch)) << nodes << " nodes, " << points;
  }
}

// Worked in parts, the keys in two shares and the last part first, the repeats are the same and come in
// node order, also where a part has more points than its share or none (a
// few nodes in many parts) and with nodes that stand at no point.
TEST(CoincidentNodes, InPartsFindsTheSameRepeatsInNodeOrder) {
  for (const auto& [nodes, points] : kNodesAndPoints) {
    FrameSketch sketch = NodesTakingTurns(nodes, points);
    sketch.nodes.push_back({"x", "0", "000", ""});
    FrameLines lines;
    const FrameModel model = ParseInputDataFile(InputDataFileBytes(ModelOf(sketch)), "PROVA.QDX", &lines);
    const NumericFrame numeric = BuildNumericFrame(model, FrameLoads::leftOut);
    const std::vector<Finding> whole = CoincidentNodes(numeric, lines);
    EXPECT_EQ(CoincidenceMessages(whole), ExpectedMessages(NodesTakingTurns(nodes, points))) << nodes << " nodes";
    for (const int parts : {2, 3, 4, 7}) {
      CoincidentNodeParts inParts(numeric, lines, parts);
      const int half = numeric.nodeCount() / 2;
      inParts.WorkOutKeys(half + 1, numeric.nodeCount());
      inParts.WorkOutKeys(1, half);
      for (int part = parts - 1; part >= 0; --part) inParts.Find(part);
      EXPECT_EQ(inParts.Findings(), whole) << nodes << " nodes, " << points << " points, " << parts << " parts";
    }
  }
}

// -0 and 0 are one point.
TEST(CoincidentNodes, NegativeZeroIsZero) {
  FrameSketch sketch;
  sketch.nodes = {{"0", "-0", "000", ""}, {"-0", "0", "000", ""}};
  EXPECT_EQ(CoincidenceMessages(CheckSketch(sketch)),
            std::vector<std::string>{"il nodo 2 sta nello stesso punto del nodo 1"});
}

}  // namespace
