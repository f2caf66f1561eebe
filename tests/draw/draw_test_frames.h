#pragma once
// Frames that the drawing must cope with: the odd ones next to the examples.
#include <string>
#include <vector>

#include "model/frame_model.h"

inline LoadCase NoLoads() { return LoadCase{}; }

// A frame of the given nodes and members (first node, second node, type),
// one section, and the given load cases.
inline FrameModel FrameOf(std::string heading, const std::vector<Node>& nodes,
                          const std::vector<std::vector<std::string>>& members,
                          const std::vector<LoadCase>& cases = {NoLoads()}) {
  FrameModel model;
  model.heading = std::move(heading);
  for (const Node& node : nodes) model.nodes.Append(node);
  model.elasticModulus = "30000";
  model.sections.Append({"R", "0.3", "0.5", ""});
  for (const auto& member : members) {
    const bool winkler = member[2] == "W";
    model.members.Append({member[0], member[1], member[2], "1", winkler ? "1" : "", winkler ? "3" : ""});
  }
  for (const LoadCase& loads : cases) {
    model.loadCases.Append(loads);
    model.maxNodalLoads = std::max(model.maxNodalLoads, loads.nodalLoads.count());
    model.maxMemberLoads = std::max(model.maxMemberLoads, loads.memberLoads.count());
  }
  return model;
}

inline LoadCase LoadsOf(const std::vector<std::vector<float>>& nodal, const std::vector<std::vector<float>>& member) {
  LoadCase loads;
  for (const auto& load : nodal) loads.nodalLoads.Append(load);
  for (const auto& load : member) loads.memberLoads.Append(load);
  return loads;
}

// A portal frame of span `span` and height `height` (m), standing at `x0`, `y0`.
inline FrameModel PortalOf(const std::string& heading, double span, double height, double x0 = 0, double y0 = 0) {
  auto text = [](double value) { return std::to_string(value); };
  return FrameOf(heading,
                 {{text(x0), text(y0), "111", ""},
                  {text(x0), text(y0 + height), "000", ""},
                  {text(x0 + span), text(y0 + height), "000", ""},
                  {text(x0 + span), text(y0), "110", ""}},
                 {{"1", "2", "T"}, {"2", "3", "T"}, {"3", "4", "T"}},
                 {LoadsOf({{2, 20, 0, 0}, {3, 0, -40, 15}}, {{2, 0, -12}})});
}

// Every restraint code of 0, 1 and C, one node each, on a grid of 9 by 3.
inline FrameModel EveryRestraintCode() {
  std::vector<Node> nodes;
  const std::string letters = "01C";
  for (int i = 0; i < 27; ++i) {
    const std::string code{letters[i / 9], letters[(i / 3) % 3], letters[i % 3]};
    const bool spring = code.find('C') != std::string::npos;
    nodes.push_back({std::to_string(4 * (i % 9)), std::to_string(-4 * (i / 9)), code, spring ? "1000" : ""});
  }
  return FrameOf("Ogni codice di vincolo", nodes, {});
}

// The odd frames by name.
struct NamedFrame {
  std::string name;
  FrameModel model;
  int loadCase = 1;
};

inline std::vector<NamedFrame> OddFrames() {
  std::vector<NamedFrame> frames;
  frames.push_back({"one node", FrameOf("Un nodo", {{"3", "2", "111", ""}}, {},
                                        {LoadsOf({{1, 10, -10, 5}}, {})})});
  frames.push_back({"horizontal line", FrameOf("Trave continua", {{"0", "2", "110", ""}, {"5", "2", "010", ""},
                                                                   {"12", "2", "010", ""}},
                                               {{"1", "2", "T"}, {"2", "3", "W"}},
                                               {LoadsOf({{2, 0, -50, 0}}, {{1, 4, -10}, {2, 0, 8}})})});
  frames.push_back({"vertical line", FrameOf("Pilastro", {{"5", "0", "111", ""}, {"5", "3", "000", ""},
                                                          {"5", "7.5", "000", ""}},
                                             {{"1", "2", "T"}, {"2", "3", "T"}},
                                             {LoadsOf({{3, 15, 0, 0}}, {{1, 3, 0}})})});
  // Rows of arrows side by side, reaching beyond the margin round the frame.
  frames.push_back({"many loads on one member",
                    FrameOf("Portale con molti carichi",
                            {{"0", "0", "111", ""}, {"0", "4", "000", ""}, {"6", "4", "000", ""}, {"6", "0", "111", ""}},
                            {{"1", "2", "T"}, {"2", "3", "T"}, {"3", "4", "T"}},
                            {LoadsOf({{2, -1234567, 0, 0}, {3, 1234567, 0, 0}},
                                     {{1, 3, 0}, {1, 2, 0}, {1, 1.5F, -1}, {1, 6, 0}, {2, 0, -5}, {2, 0, 7.25F}})})});
  frames.push_back({"diagonal line", FrameOf("Puntone", {{"-2", "-1", "110", ""}, {"4", "2", "010", ""}},
                                             {{"1", "2", "T"}})});
  frames.push_back({"huge", PortalOf("Telaio di 500 m", 500, 300, 1e5, 2e5)});
  frames.push_back({"tiny", PortalOf("Telaio di 0.5 m", 0.5, 0.3, -7, 3)});
  frames.push_back({"every restraint code", EveryRestraintCode()});
  frames.push_back({"no loads", PortalOf("Senza carichi", 6, 4)});
  frames.back().model.loadCases.Append(NoLoads());
  frames.back().loadCase = 2;
  frames.push_back({"case 0", PortalOf("Schema 0: nessun carico", 6, 4)});
  frames.back().loadCase = 0;
  // "<", "&", "]]>", quotes, letters of code page 437 (e acute, a grave,
  // e grave, u umlaut) and control bytes (SOH, ESC, DEL).
  frames.push_back({"heading", PortalOf("Trave <A> & \"B\" ]]> 'c' \x82\x85\x8A\x81 \x01\x1B\x7F fine", 6, 4)});
  FrameModel dangling = PortalOf("Riferimenti mancanti", 6, 4);
  dangling.members.Append({"3", "9", "T", "1", "", ""});
  dangling.crossbeams.Append(CrossbeamOf({2, 8}));
  dangling.loadCases[1].nodalLoads.Append({7, 10, 0, 0});
  dangling.loadCases[1].memberLoads.Append({5, 0, -3});
  dangling.maxNodalLoads = 3;
  dangling.maxMemberLoads = 2;
  frames.push_back({"dangling references", dangling});
  FrameModel notNumbers = PortalOf("Coordinate non numeriche", 6, 4);
  notNumbers.nodes[3].x = "sei";
  frames.push_back({"coordinates not numbers", notNumbers});
  return frames;
}
