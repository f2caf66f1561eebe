#pragma once
// Frames that the drawing must cope with: the odd ones next to the examples.
#include <cstdio>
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

// Frames as engineers draw them, where labels crowd: the drawings of these
// must stay readable.
inline std::string Metres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A grid of `bays` bays of `bay` m and `storeys` storeys of `storey` m,
// clamped at its foot; every beam carries `py` (0: none), the left node of
// every floor `fx`; a crossbeam on every floor when `crossbeams`.
inline FrameModel GridOf(const std::string& heading, int bays, double bay, int storeys, double storey, float py, float fx,
                         bool crossbeams = false) {
  std::vector<Node> nodes;
  const auto node = [bays](int column, int floor) { return floor * (bays + 1) + column + 1; };
  for (int floor = 0; floor <= storeys; ++floor) {
    for (int column = 0; column <= bays; ++column) {
      nodes.push_back({Metres(column * bay), Metres(floor * storey), floor == 0 ? "111" : "000", ""});
    }
  }
  std::vector<std::vector<std::string>> members;
  std::vector<std::vector<float>> memberLoads;
  std::vector<std::vector<float>> nodalLoads;
  for (int floor = 1; floor <= storeys; ++floor) {
    for (int column = 0; column <= bays; ++column) {
      members.push_back({std::to_string(node(column, floor - 1)), std::to_string(node(column, floor)), "T"});
    }
    for (int column = 0; column < bays; ++column) {
      members.push_back({std::to_string(node(column, floor)), std::to_string(node(column + 1, floor)), "T"});
      if (py != 0) memberLoads.push_back({static_cast<float>(members.size()), 0, py});
    }
    if (fx != 0) nodalLoads.push_back({static_cast<float>(node(0, floor)), fx, 0, 0});
  }
  FrameModel model = FrameOf(heading, nodes, members, {LoadsOf(nodalLoads, memberLoads)});
  if (crossbeams) {
    for (int floor = 1; floor <= storeys; ++floor) {
      std::vector<float> tied;
      for (int column = 0; column <= bays && column < 19; ++column) tied.push_back(static_cast<float>(node(column, floor)));
      model.crossbeams.Append(CrossbeamOf(tied));
    }
  }
  return model;
}

// A gable portal: columns of 6 m, a span of 20 m, the ridge at 8.5 m; the
// rafters carry snow (py) and wind (px and py), the eaves a horizontal force.
inline FrameModel GablePortal() {
  return FrameOf("Portale a due falde", {{"0", "0", "111", ""}, {"0", "6", "000", ""}, {"10", "8.5", "000", ""},
                                         {"20", "6", "000", ""}, {"20", "0", "110", ""}},
                 {{"1", "2", "T"}, {"2", "3", "T"}, {"3", "4", "T"}, {"4", "5", "T"}},
                 {LoadsOf({{2, 12, 0, 0}, {3, 0, -2, 0}}, {{2, 0, -8}, {3, 0, -8}, {2, 1.5F, -2}, {3, -1.5F, 1.2F}, {1, 0.5F, 0}})});
}

// A foundation beam on Winkler soil under three columns and a top beam.
inline FrameModel WinklerBeamWithColumns() {
  FrameModel model =
      FrameOf("Trave di fondazione con pilastri",
              {{"0", "0", "100", ""}, {"5", "0", "000", ""}, {"10", "0", "000", ""}, {"0", "3.5", "000", ""},
               {"5", "3.5", "000", ""}, {"10", "3.5", "000", ""}},
              {{"1", "2", "W"}, {"2", "3", "W"}, {"1", "4", "T"}, {"2", "5", "T"}, {"3", "6", "T"}, {"4", "5", "T"},
               {"5", "6", "T"}},
              {LoadsOf({{4, 0, -150, 0}, {5, 0, -300, 0}, {6, 0, -150, 0}, {4, 20, 0, 0}},
                       {{1, 0, -12.5F}, {2, 0, -12.5F}, {6, 0, -30}, {7, 0, -30}})});
  return model;
}

// A portal whose node 2 carries several loads of one case, small values with
// them (a leading zero to keep), and a moment.
inline FrameModel NodeWithSeveralLoads() {
  return FrameOf("Nodo con molti carichi", {{"0", "0", "111", ""}, {"0", "4", "000", ""}, {"6", "4", "000", ""}, {"6", "0", "111", ""}},
                 {{"1", "2", "T"}, {"2", "3", "T"}, {"3", "4", "T"}},
                 {LoadsOf({{2, 10, -50, 0}, {2, 5, -20, 0}, {2, 0, -0.0001F, 0.5F}, {2, -3, 0, -2}, {3, 0.5F, -0.1F, 0}},
                          {{2, 0, -15}, {1, 0.25F, 0}})});
}

inline std::vector<NamedFrame> RealisticFrames() {
  std::vector<NamedFrame> frames;
  frames.push_back({"shed of 12 bays", GridOf("Capannone di 12 campate da 6 m", 12, 6, 1, 5, -25, 18)});
  frames.push_back({"building of 3 bays and 10 storeys",
                    GridOf("Edificio di 3 campate e 10 piani", 3, 5, 10, 3.2F, -30, 15, true)});
  frames.push_back({"tower of 3 m by 60 m", GridOf("Torre 3 x 60 m", 1, 3, 20, 3, -10, 8)});
  frames.push_back({"frame of 200 m by 3 m", GridOf("Telaio di 200 x 3 m", 40, 5, 1, 3, -10, 20)});
  frames.push_back({"gable portal", GablePortal()});
  frames.push_back({"Winkler beam with columns", WinklerBeamWithColumns()});
  frames.push_back({"node with several loads", NodeWithSeveralLoads()});
  frames.push_back({"frame of 2000 members", GridOf("Telaio di 2050 aste", 20, 5, 50, 3, -20, 10)});
  return frames;
}
