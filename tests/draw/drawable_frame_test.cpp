// What of a frame can be drawn: coordinates that are numbers, references that
// resolve, the loads of the chosen case.
#include "draw/drawable_frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "draw_test_frames.h"

namespace {

TEST(CoordinateValue, OnlyAWholeFiniteNumberOfSensibleSize) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"6", 6},        {"-0.25", -0.25}, {" 4 ", 4},       {".5", 0.5},     {"1E3", 1000},
      {"1e9", 1e9},    {"", std::nullopt}, {"sei", std::nullopt}, {"1.5x", std::nullopt},
      {"-", std::nullopt}, {"1e10", std::nullopt}, {"1e400", std::nullopt}, {"2 3", 23},
  };
  for (const auto& c : cases) EXPECT_EQ(CoordinateValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(ResolveFrame, ReferencesThatDoNotResolveAreLeftOut) {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.members.Append({"3", "9", "T", "1", "", ""});    // to a missing node
  model.members.Append({"0", "1", "T", "1", "", ""});    // node 0 is no node
  model.members.Append({"1.5", "2", "T", "1", "", ""});  // a fraction is no record number
  model.members.Append({"4", "1", "W", "1", "1", "3"});
  model.crossbeams.Append(CrossbeamOf({2, 8, 3}));
  model.crossbeams.Append(CrossbeamOf({9}));
  model.loadCases[1].nodalLoads.Append({7, 10, 0, 0});
  model.loadCases[1].nodalLoads.Append({2.5F, 10, 0, 0});
  model.loadCases[1].memberLoads.Append({5, 0, -3});  // member 5: its node 9 is missing
  model.loadCases[1].memberLoads.Append({8, 0, -3});
  model.loadCases[1].memberLoads.Append({7, 1, 0});

  const DrawableFrame frame = ResolveFrame(model, 1);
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
  EXPECT_TRUE(frame.notes.empty());  // unresolved references are the check's to report
  EXPECT_EQ(frame.FindNode(9), nullptr);
  EXPECT_EQ(frame.FindMember(5), nullptr);
  EXPECT_EQ(frame.FindMember(-1), nullptr);
}

TEST(ResolveFrame, ANodeWithoutNumbersIsLeftOutWithANoteAndSoIsAllOnIt) {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.nodes[3].x = "sei";
  const DrawableFrame frame = ResolveFrame(model, 1);
  EXPECT_EQ(frame.nodes.size(), 3u);
  EXPECT_EQ(frame.FindNode(3), nullptr);
  ASSERT_EQ(frame.members.size(), 1u);  // members 2 and 3 end at node 3
  EXPECT_EQ(frame.members[0].number, 1);
  ASSERT_EQ(frame.nodalLoads.size(), 1u);  // the load on node 3 goes
  EXPECT_TRUE(frame.memberLoads.empty());  // it stood on member 2
  ASSERT_EQ(frame.notes.size(), 1u);
  EXPECT_EQ(frame.notes[0],
            "nodo 3: le coordinate \xAEsei\xAF, \xAE" + std::string(model.nodes[3].y) +
                "\xAF non sono numeri: il nodo non \x8A disegnato, n\x82 ci\x95 che vi \x8A legato");
}

TEST(ResolveFrame, ACodeOrTypeItCanOnlyGuessAtIsDrawnWithANote) {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.nodes[2].restraint = "1c";
  model.members[3].memberType = "X";
  const DrawableFrame frame = ResolveFrame(model, 1);
  EXPECT_EQ(frame.nodes.size(), 4u);
  EXPECT_EQ(frame.members.size(), 3u);
  EXPECT_FALSE(frame.members[2].winkler);
  EXPECT_EQ(frame.notes, (std::vector<std::string>{
                             "nodo 2: il codice di vincolo \xAE" "1c\xAF non \x8A di tre caratteri 0, 1 o C: disegnati solo i suoi 1 e C",
                             "asta 3: il tipo \xAEX\xAF non \x8A T n\x82 W: disegnata come T"}));
}

TEST(ResolveFrame, CaseZeroHasNoLoadsAndACaseChoosesItsOwn) {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.loadCases.Append(LoadsOf({{1, 0, 0, 9}}, {}));
  EXPECT_TRUE(ResolveFrame(model, 0).nodalLoads.empty());
  EXPECT_TRUE(ResolveFrame(model, 0).memberLoads.empty());
  EXPECT_EQ(ResolveFrame(model, 1).nodalLoads.size(), 2u);
  const DrawableFrame second = ResolveFrame(model, 2);
  ASSERT_EQ(second.nodalLoads.size(), 1u);
  EXPECT_EQ(second.nodalLoads[0].mz, 9);
  EXPECT_TRUE(second.memberLoads.empty());
}

}  // namespace
