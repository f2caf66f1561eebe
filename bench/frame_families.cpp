/*
 * Builds the synthetic frames that the benchmarks measure, each growing with a scale factor. The
 * generators fill a FrameModel in the same order: nodes, sections, members, then load cases. The
 * order matters, because members name nodes and sections by their 1-based place, and gravity loads
 * run up to the member count reached so far. FrameFamilies pairs each generator with the name it
 * is chosen by.
 */
#include "frame_families.h"

#include <cmath>
#include <random>
#include <string>

#include "large_frame.h"

namespace {

constexpr int kTallColumns = 25;
constexpr int kTallStoreys = 420;  // at scale 1
constexpr int kSquareNodes = 10816;  // at scale 1: 104 x 104
constexpr int kRandomNodes = 5000;  // at scale 1
constexpr int kRandomMembersPerNode = 3;
constexpr int kSections = 12;
constexpr double kBay = 5.0;     // m between columns
constexpr double kStorey = 3.2;  // m between storeys

// std::to_string gives six decimals, and the zeros at the end are cut: 9.6 goes from "9.600000" to
// "9.6", 10 from "10.000000" to "10". The point stops the loop, so zeros of the whole part stay.
// Anything below the sixth decimal is lost.
std::string Decimal(double value) {
  std::string text = std::to_string(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Whole(int number) { return std::to_string(number); }

void AddSections(FrameModel& model) {
  model.elasticModulus = "30000";
  for (int i = 1; i <= kSections; ++i) {
    // Even places get type R with two values, odd ones type G with three; section 2 is R, .32,
    // .54.
    if (i % 2 == 0) {
      model.sections.Append({"R", Decimal(.3 + i * .01), Decimal(.5 + i * .02), ""});
    } else {
      model.sections.Append({"G", Decimal(.02 + i * 1e-3), Decimal(.009 + i * 1e-4), Decimal(2e-4 + i * 1e-5)});
    }
  }
}

// Nodes of a grid of `columns` x (`storeys` + 1), row by row from the foot;
// the foot is clamped.
void AddGridNodes(FrameModel& model, int columns, int storeys) {
  for (int row = 0; row <= storeys; ++row) {
    for (int column = 0; column < columns; ++column) {
      model.nodes.Append({Decimal(column * kBay), Decimal(row * kStorey), row == 0 ? "111" : "000", ""});
    }
  }
}

// Must match the order in which AddGridNodes appends: with 25 columns, row 1, column 0 is node 26.
int GridNode(int columns, int row, int column) { return row * columns + column + 1; }

void AddMember(FrameModel& model, int first, int second, int section) {
  model.members.Append({Whole(first), Whole(second), "T", Whole(section), "", ""});
}

// Columns from each storey to the next, and a beam along every storey above the foot.
void AddGridMembers(FrameModel& model, int columns, int storeys) {
  for (int row = 0; row < storeys; ++row) {
    for (int column = 0; column < columns; ++column) {
      AddMember(model, GridNode(columns, row, column), GridNode(columns, row + 1, column), 1 + column % 3);
    }
    for (int column = 0; column + 1 < columns; ++column) {
      // Beams cycle through sections 4 to 11 by storey, columns through 1 to 3, so both stay
      // within kSections.
      AddMember(model, GridNode(columns, row + 1, column), GridNode(columns, row + 1, column + 1), 4 + row % 8);
    }
  }
}

LoadCase SwayLoads(int columns, int storeys, float force) {
  LoadCase loadCase;
  for (int row = 1; row <= storeys; ++row) {
    // One load per storey, on the node of column 0. Loads hold the node number as a float, which
    // is exact up to 16,777,216.
    loadCase.nodalLoads.Append({static_cast<float>(GridNode(columns, row, 0)), force, 0, 0});
  }
  return loadCase;
}

// Every member from `first` to `last` carries the same distributed load.
LoadCase GravityLoads(int first, int last, float load) {
  LoadCase loadCase;
  for (int member = first; member <= last; ++member) loadCase.memberLoads.Append({static_cast<float>(member), 0, load});
  return loadCase;
}

// Raises the model's maxima to the largest count found in any one load case, so it has to run
// after the last case is appended.
void SetLoadCapacities(FrameModel& model) {
  for (int c = 1; c <= model.loadCaseCount(); ++c) {
    model.maxNodalLoads = std::max(model.maxNodalLoads, model.loadCases[c].nodalLoads.count());
    model.maxMemberLoads = std::max(model.maxMemberLoads, model.loadCases[c].memberLoads.count());
  }
}

// Three load cases: sway at every storey, gravity on every member, and both.
void AddThreeLoadCases(FrameModel& model, int columns, int storeys) {
  model.loadCases.Append(SwayLoads(columns, storeys, 12.5F));
  model.loadCases.Append(GravityLoads(1, model.memberCount(), -18.75F));
  LoadCase both = SwayLoads(columns, storeys, -6.25F);
  both.memberLoads = GravityLoads(1, model.memberCount(), -9.5F).memberLoads;
  model.loadCases.Append(std::move(both));
  SetLoadCapacities(model);
}

}  // namespace

FrameModel TallGrid(int scale) {
  const int storeys = kTallStoreys * scale;
  FrameModel model;
  model.heading = "GRIGLIA ALTA DI 25 PILASTRI CON TRAVERSI";
  AddGridNodes(model, kTallColumns, storeys);
  for (int row = 1; row <= storeys; ++row) {
    std::vector<float> nodes;
    // The crossbeam joins the first kMaxCrossbeamNodes nodes of the storey; a value above
    // kTallColumns would run on into the next row.
    for (int column = 0; column < kMaxCrossbeamNodes; ++column) {
      nodes.push_back(static_cast<float>(GridNode(kTallColumns, row, column)));
    }
    model.crossbeams.Append(CrossbeamOf(nodes));
  }
  AddSections(model);
  AddGridMembers(model, kTallColumns, storeys);
  // The foundation beam: Winkler members between the clamped nodes of the foot.
  for (int column = 0; column + 1 < kTallColumns; ++column) {
    model.members.Append({Whole(GridNode(kTallColumns, 0, column)), Whole(GridNode(kTallColumns, 0, column + 1)), "W",
                          Whole(2), ".8", "3"});
  }
  // After the foundation beam, so that the gravity loads cover its members too: 20,580 of the grid
  // and 24 of the foot at scale 1.
  AddThreeLoadCases(model, kTallColumns, storeys);
  return model;
}

FrameModel SquareGrid(int scale) {
  // The side grows with the root of the scale: 104 at scale 1, 208 at 4, and 147 at 2, where
  // rounding gives 21,609 nodes instead of 21,632.
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(kSquareNodes) * scale)));
  FrameModel model;
  model.heading = "GRIGLIA QUADRATA";
  AddGridNodes(model, side, side - 1);
  AddSections(model);
  AddGridMembers(model, side, side - 1);
  AddThreeLoadCases(model, side, side - 1);
  return model;
}

FrameModel RandomFrame(int scale) {
  const int nodes = kRandomNodes * scale;
  const int columns = static_cast<int>(std::lround(std::sqrt(static_cast<double>(nodes))));
  FrameModel model;
  model.heading = "TELAIO DI ASTE CASUALI";
  for (int i = 0; i < nodes; ++i) {
    const bool clamped = i == 0 || i == nodes / 2 || i == nodes - 1;
    model.nodes.Append({Decimal((i % columns) * kBay), Decimal((i / columns) * kStorey), clamped ? "111" : "000", ""});
  }
  AddSections(model);
  // The chain through consecutive nodes keeps the frame in one piece whatever the random members
  // join.
  for (int i = 1; i < nodes; ++i) AddMember(model, i, i + 1, 1 + i % kSections);
  // The fixed seed gives the same frame on each run with the same standard library; the two draws
  // are separate statements so that their order is fixed as well.
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> node(1, nodes);
  // The chain counts towards the total: at scale 1, 4,999 of the 15,000 members. A pair with equal
  // ends is drawn again, while the same pair may come up twice.
  while (model.memberCount() < kRandomMembersPerNode * nodes) {
    const int first = node(random);
    const int second = node(random);
    if (first != second) AddMember(model, first, second, 1 + first % kSections);
  }
  LoadCase loads;
  for (int i = 1; i <= nodes; i += 50) loads.nodalLoads.Append({static_cast<float>(i), 5.0F, -10.0F, 0});
  model.loadCases.Append(std::move(loads));
  SetLoadCapacities(model);
  return model;
}

const std::vector<FrameFamily>& FrameFamilies() {
  static const std::vector<FrameFamily> families{
      {"tall grid", TallGrid},
      {"square grid", SquareGrid},
      {"benchmark frame", [](int scale) { return LargeFrame(scale); }},
      {"random frame", RandomFrame},
  };
  return families;
}
