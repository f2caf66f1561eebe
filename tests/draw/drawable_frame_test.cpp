// What of a frame can be drawn, read from the numeric frame: nodes at points,
// members between two drawn nodes, the loads of the chosen case; a note for
// each thing left out.
#include "draw/drawable_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "draw_test_frames.h"

namespace {

DrawableFrame Resolved(const FrameModel& model, int loadCase) { return ResolveFrame(BuildNumericFrame(model), loadCase); }

TEST(ResolveFrame, ReferencesThatDoNotResolveAreLeftOutEachWithANote) {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.members.Append({"3", "9", "T", "1", "", ""});    // 4: to a missing node
  model.members.Append({"0", "1", "T", "1", "", ""});    // 5: node 0 is no node
  model.members.Append({"1.5", "2", "T", "1", "", ""});  // 6: a fraction is no record number
  model.members.Append({"4", "1", "W", "1", "1", "3"});  // 7
  model.members.Append({"2", "2", "T", "1", "", ""});    // 8: from a node to itself
  model.crossbeams.Append(CrossbeamOf({2, 8, 3}));
  model.crossbeams.Append(CrossbeamOf({9}));
  model.loadCases[1].nodalLoads.Append({7, 10, 0, 0});
  model.loadCases[1].nodalLoads.Append({2.5F, 10, 0, 0});
  model.loadCases[1].memberLoads.Append({4, 0, -3});  // member 4: its node 9 is missing
  model.loadCases[1].memberLoads.Append({9, 0, -3});
  model.loadCases[1].memberLoads.Append({7, 1, 0});

  const DrawableFrame frame = Resolved(model, 1);
  EXPECT_EQ(frame.nodes.size(), 4u);
  ASSERT_EQ(frame.members.size(), 4u);
  EXPECT_EQ(frame.members[3].number, 7);
  EXPECT_TRUE(frame.members[3].winkler);
  EXPECT_FALSE(frame.members[0].winkler);
  ASSERT_EQ(frame.crossbeams.size(), 1u);
  EXPECT_EQ(frame.crossbeams[0].nodes, (std::vector<int>{2, 3}));
  ASSERT_EQ(frame.nodalLoads.size(), 2u);  // those of the portal itself
  ASSERT_EQ(frame.memberLoads.size(), 2u);
  EXPECT_EQ(frame.memberLoads[1].member, 7);
  EXPECT_EQ(frame.notes, (std::vector<std::string>{
                             "l'asta 4 non è disegnata", "l'asta 5 non è disegnata", "l'asta 6 non è disegnata",
                             "l'asta 8 non è disegnata",
                             "il carico concentrato 3 dello schema di carico 1 non è disegnato",
                             "il carico concentrato 4 dello schema di carico 1 non è disegnato",
                             "il carico distribuito 2 dello schema di carico 1 non è disegnato",
                             "il carico distribuito 3 dello schema di carico 1 non è disegnato"}));
  EXPECT_EQ(frame.FindNode(9), nullptr);
  EXPECT_EQ(frame.FindMember(4), nullptr);
  EXPECT_EQ(frame.FindMember(-1), nullptr);
  EXPECT_EQ(frame.SlotOfNode(99), -1);
}

TEST(ResolveFrame, ANodeWithoutAPointIsLeftOutAndSoIsAllOnIt) {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.nodes[3].x = "sei";
  model.nodes[1].y = "2e9";  // beyond any sensible frame
  const DrawableFrame frame = Resolved(model, 1);
  ASSERT_EQ(frame.nodes.size(), 2u);
  EXPECT_EQ(frame.FindNode(3), nullptr);
  EXPECT_TRUE(frame.members.empty());
  ASSERT_EQ(frame.nodalLoads.size(), 1u);  // on node 2; that on node 3 goes, and that on member 2
  EXPECT_EQ(frame.nodalLoads[0].node, 2);
  EXPECT_TRUE(frame.memberLoads.empty());
  EXPECT_EQ(frame.notes.front(), "il nodo 1 non è disegnato, né ciò che vi è legato");
  EXPECT_EQ(frame.notes[1], "il nodo 3 non è disegnato, né ciò che vi è legato");
}

TEST(ResolveFrame, ACodeOrTypeTheFormatDoesNotKnowIsDrawnAsFreeAndAsABeam) {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.nodes[1].restraint.SetCode("1c");
  model.members[3].kind.SetType("X");
  const DrawableFrame frame = Resolved(model, 1);
  EXPECT_EQ(frame.nodes.size(), 4u);
  EXPECT_FALSE(frame.nodes[0].restraint.holdsAny());
  EXPECT_EQ(frame.members.size(), 3u);
  EXPECT_FALSE(frame.members[2].winkler);
  EXPECT_TRUE(frame.notes.empty());  // the check says what is wrong with them
}

TEST(ResolveFrame, CaseZeroHasNoLoadsAndACaseChoosesItsOwn) {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.loadCases.Append(LoadsOf({{1, 0, 0, 9}}, {}));
  EXPECT_TRUE(Resolved(model, 0).nodalLoads.empty());
  EXPECT_TRUE(Resolved(model, 0).memberLoads.empty());
  EXPECT_EQ(Resolved(model, 1).nodalLoads.size(), 2u);
  const DrawableFrame second = Resolved(model, 2);
  ASSERT_EQ(second.nodalLoads.size(), 1u);
  EXPECT_EQ(second.nodalLoads[0].mz, 9);
  EXPECT_TRUE(second.memberLoads.empty());
}

}  // namespace
