/*
 * Builds a frame in which every value is computed from the record's number, with nothing random,
 * so that one scale gives the same model each time. LargeFrame turns the scale into counts and the
 * Add functions fill one kind of record each. They refer to each other's records by number only,
 * so the ranges computed here must stay within the counts.
 */
#include "large_frame.h"

#include <string>

namespace {

// The frame at scale 1; a larger scale multiplies the nodes, crossbeams,
// members and load cases, so that the file grows in proportion.
constexpr int kNodes = 20000;
constexpr int kMembers = 20000;
constexpr int kCrossbeams = 1000;
constexpr int kNodesPerCrossbeam = 19;
constexpr int kSections = 200;
constexpr int kLoadCases = 500;
constexpr int kLoadsOfEachKind = 20;

struct Counts {
  int nodes;
  int members;
  int crossbeams;
  int loadCases;
};

// to_string writes six decimals, so there is a point to stop the stripping: 4.25 goes from
// "4.250000" to "4.25", and 100 from "100.000000" to "100".
std::string Decimal(double value) {
  std::string text = std::to_string(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

void AddNodes(FrameModel& model, const Counts& counts) {
  for (int i = 1; i <= counts.nodes; ++i) {
    const bool elastic = i % 10 == 0;
    model.nodes.Append({Decimal((i % 100) * 4.25), Decimal((i / 100) * 3.2), elastic ? "0C1" : "111",
                        elastic ? "12500" : ""});
  }
}

void AddCrossbeams(FrameModel& model, const Counts& counts) {
  for (int i = 0; i < counts.crossbeams; ++i) {
    std::vector<float> nodes;
    // Consecutive runs of 19 nodes: i = 1 takes 20 to 38. At scale 1 the last ends at 999 * 19 +
    // 19 = 19000, inside the 20,000 nodes.
    for (int k = 1; k <= kNodesPerCrossbeam; ++k) nodes.push_back(static_cast<float>(i * kNodesPerCrossbeam + k));
    model.crossbeams.Append(CrossbeamOf(nodes));
  }
}

void AddSections(FrameModel& model) {
  for (int i = 1; i <= kSections; ++i) {
    if (i % 2 == 0) {
      model.sections.Append({"R", Decimal(.2 + i * .001), Decimal(.4 + i * .002), ""});
    } else {
      model.sections.Append({"G", Decimal(.01 + i * 1e-4), Decimal(.008 + i * 1e-4), Decimal(1.5e-4 + i * 1e-6)});
    }
  }
}

void AddMembers(FrameModel& model, const Counts& counts) {
  for (int i = 1; i <= counts.members; ++i) {
    const bool winkler = i % 25 == 0;
    // The remainder plus 1 stays between 1 and the count: at scale 1, member 20000 gets 1 in the
    // second field. The section number wraps in the same way, after 200.
    model.members.Append({std::to_string(i), std::to_string(i % counts.nodes + 1), winkler ? "W" : "T",
                          std::to_string(i % kSections + 1), winkler ? ".8" : "", winkler ? "3" : ""});
  }
}

void AddLoadCases(FrameModel& model, const Counts& counts) {
  for (int c = 1; c <= counts.loadCases; ++c) {
    LoadCase loadCase;
    for (int k = 1; k <= kLoadsOfEachKind; ++k) {
      const auto f = static_cast<float>(c + k);
      // Uses the counts of scale 1, so the numbers exist at every larger scale; k = 20 gives 741
      // here and 1061 for the member.
      loadCase.nodalLoads.Append({static_cast<float>(k * 37 % kNodes + 1), f * 1.5F, -f * 2.25F, f * 0.125F});
      loadCase.memberLoads.Append({static_cast<float>(k * 53 % kMembers + 1), 0, -f * 3.5F});
    }
    model.loadCases.Append(std::move(loadCase));
  }
  // Must match the loads added to each case above.
  model.maxNodalLoads = kLoadsOfEachKind;
  model.maxMemberLoads = kLoadsOfEachKind;
}

}  // namespace

FrameModel LargeFrame(int scale) {
  const Counts counts{kNodes * scale, kMembers * scale, kCrossbeams * scale, kLoadCases * scale};
  FrameModel model;
  model.heading = "TELAIO DI PROVA PER LE MISURE";
  AddNodes(model, counts);
  AddCrossbeams(model, counts);
  model.elasticModulus = "21000";
  AddSections(model);
  AddMembers(model, counts);
  AddLoadCases(model, counts);
  return model;
}
