// The whole edit of a frame of many pages with its keys pasted at once: the
// screen it ends on, the file it writes and the keys it takes are those of the
// same keys typed one at a time, and only a few screens are presented.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "edit/edit_existing_file.h"
#include "edit/scripted_run.h"
#include "model/input_data_file.h"
#include "support/screen_cells.h"
#include "support/temp_dir.h"

namespace {

const std::string kFileName = "LUNGO.QDX";

// A beam of `nodes` nodes on springs, two sections, a crossbeam and two load
// cases with a load on every node and member: tens of pages in every list.
FrameModel LongBeam(int nodes) {
  FrameModel model;
  model.heading = "TRAVE LUNGA";
  for (int i = 1; i <= nodes; ++i) {
    model.nodes.Append(Node{std::to_string(i), "0", i == 1 ? "111" : "C10", i == 1 ? "" : "2500"});
  }
  model.crossbeams.Append(CrossbeamOf({1, 2, 3}));
  model.elasticModulus = "30000";
  model.sections.Append(Section{"R", ".3", ".5", ""});
  model.sections.Append(Section{"G", ".12", ".1", ".0016"});
  for (int i = 1; i < nodes; ++i) {
    const bool winkler = i % 2 == 0;
    model.members.Append(Member{std::to_string(i), std::to_string(i + 1), winkler ? "W" : "T", winkler ? "2" : "1",
                                winkler ? ".5" : "", winkler ? "5" : ""});
  }
  for (int loadCase = 1; loadCase <= 2; ++loadCase) {
    LoadCase& loads = model.loadCases.AppendNew();
    for (int i = 1; i <= nodes; ++i) loads.nodalLoads.Append({static_cast<float>(i), 1, -2.5F, 0});
    for (int i = 1; i < nodes; ++i) loads.memberLoads.Append({static_cast<float>(i), 0, -5});
  }
  return model;
}

struct EditKeysCase {
  const char* name;
  std::vector<std::string> keys;
};

void PrintTo(const EditKeysCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Then(std::vector<std::string> keys, int enters) {
  keys.insert(keys.end(), static_cast<std::size_t>(enters), kEnterKey);
  return keys;
}

struct EditOutcome {
  Frame lastFrame;
  std::size_t framesPresented = 0;
  std::size_t keysLeft = 0;
  std::string written;
};

EditOutcome Edit(const EditKeysCase& c, bool pasted) {
  ScopedTempDir directory;
  WriteInputDataFile(kFileName, LongBeam(300));
  ScriptedRun run;
  if (pasted) {
    run.terminal.Paste(c.keys);
  } else {
    run.terminal.Keys(c.keys);
  }
  EditExistingFile(run.console, kFileName);
  run.console.Present();  // as the program does before it ends
  return {run.terminal.lastFrame(), run.terminal.frames().size(), run.terminal.keysLeft(), ReadFileBytes(kFileName)};
}

class EditWaitingKeysTest : public ::testing::TestWithParam<EditKeysCase> {};

TEST_P(EditWaitingKeysTest, EndsAsTheSameKeysTypedOneAtATime) {
  const EditOutcome typed = Edit(GetParam(), false);
  const EditOutcome pasted = Edit(GetParam(), true);

  EXPECT_TRUE(SameScreen(pasted.lastFrame, typed.lastFrame));
  EXPECT_EQ(pasted.keysLeft, typed.keysLeft);
  EXPECT_EQ(pasted.written, typed.written);
  EXPECT_GT(typed.framesPresented, 50U);
  EXPECT_LT(pasted.framesPresented, 10U);
}

// Far more Enters than the lists have pages: the edit ends with keys left.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditWaitingKeysTest,
    ::testing::Values(EditKeysCase{"enter_through_the_whole_frame", Then({"T", kEnterKey}, 400)},
                      EditKeysCase{"enter_through_the_load_cases_only", Then({"S", kEnterKey}, 400)},
                      // Node 40 moved on the third page of the nodes: the list starts again.
                      EditKeysCase{"a_node_changed_on_a_passed_page",
                                   Then(Then({"T", kEnterKey, kEnterKey, kEnterKey, kEnterKey, "2", "4", "0", kEnterKey,
                                              "7", kEnterKey},
                                             3),
                                        400)}));

}  // namespace
