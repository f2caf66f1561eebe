#pragma once
// Frames for the stability tests, written down as tables and checked through
// the file the writer makes of them (so every finding has its line).
#include <string>
#include <vector>

#include "check/frame_check.h"
#include "model/input_data_file.h"

struct FrameSketch {
  std::vector<Node> nodes;
  std::vector<std::vector<float>> crossbeams;
  std::vector<Member> members;
  std::string elasticModulus = "21000";
  std::vector<Section> sections = {{"R", ".3", ".5", ""}};
};

// Beams of section 1 from node to node.
inline Member Beam(int from, int to) { return {std::to_string(from), std::to_string(to), "T", "1", "", ""}; }
inline Member FoundationBeam(int from, int to) {
  return {std::to_string(from), std::to_string(to), "W", "1", ".8", "3"};
}

inline FrameModel ModelOf(const FrameSketch& sketch) {
  FrameModel model;
  model.heading = "TELAIO";
  for (const Node& node : sketch.nodes) model.nodes.Append(node);
  for (const std::vector<float>& nodes : sketch.crossbeams) model.crossbeams.Append(CrossbeamOf(nodes));
  model.elasticModulus = sketch.elasticModulus;
  for (const Section& section : sketch.sections) model.sections.Append(section);
  for (const Member& member : sketch.members) model.members.Append(member);
  LoadCase loads;
  loads.nodalLoads.Append({1, 10, -10, 0});
  model.loadCases.Append(loads);
  model.maxNodalLoads = 1;
  return model;
}

inline std::vector<Finding> CheckSketch(const FrameSketch& sketch) {
  FrameLines lines;
  const FrameModel model = ParseInputDataFile(InputDataFileBytes(ModelOf(sketch)), "PROVA.QDX", &lines);
  return CheckFrame(model, lines);
}
