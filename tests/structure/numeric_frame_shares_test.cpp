// A frame's numbers built in shares, in any order, as a check on several
// threads builds them, are those of the frame built whole.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame_families.h"
#include "structure/numeric_frame.h"

namespace {

// The counts are asserted before each loop because the loops run over the whole frame's numbers
// and index both frames with them. A failed ASSERT leaves only this function, so the caller goes
// on to its next family.
void ExpectSameRecords(const NumericFrame& shares, const NumericFrame& whole) {
  ASSERT_EQ(shares.nodeCount(), whole.nodeCount());
  for (int i = 1; i <= whole.nodeCount(); ++i) {
    EXPECT_TRUE(shares.node(i).point == whole.node(i).point) << "node " << i;
    EXPECT_EQ(shares.node(i).restraint, whole.node(i).restraint) << "node " << i;
    EXPECT_TRUE(shares.node(i).springConstant == whole.node(i).springConstant) << "node " << i;
  }
  ASSERT_EQ(shares.memberCount(), whole.memberCount());
  for (int i = 1; i <= whole.memberCount(); ++i) {
    const NumericMember& a = shares.member(i);
    const NumericMember& b = whole.member(i);
    EXPECT_TRUE(a.firstNode == b.firstNode && a.secondNode == b.secondNode && a.kind == b.kind &&
                a.section == b.section)
        << "member " << i;
  }
  ASSERT_EQ(shares.crossbeamCount(), whole.crossbeamCount());
  for (int i = 1; i <= whole.crossbeamCount(); ++i) {
    EXPECT_EQ(shares.crossbeam(i).nodes, whole.crossbeam(i).nodes) << "crossbeam " << i;
    EXPECT_EQ(shares.crossbeam(i).positions, whole.crossbeam(i).positions) << "crossbeam " << i;
  }
  ASSERT_EQ(shares.foundations.size(), whole.foundations.size());
  for (std::size_t k = 0; k < whole.foundations.size(); ++k) {
    EXPECT_EQ(shares.foundations[k].member, whole.foundations[k].member);
    // The moduli are compared exactly, with no tolerance: a share has to give the very same
    // doubles as the whole build.
    EXPECT_EQ(shares.foundations[k].foundation.foundationModulus, whole.foundations[k].foundation.foundationModulus);
    EXPECT_EQ(shares.foundations[k].foundation.subgradeModulus, whole.foundations[k].foundation.subgradeModulus);
  }
}

// Uneven shares, the last first, as threads may take them.
NumericFrame BuiltInShares(const FrameModel& model) {
  // The sized frame comes first, since the Fill calls below write into it by record number.
  NumericFrame frame = SizedNumericFrame(model, FrameLoads::leftOut);
  // Neighbouring cuts a and b bound the share a + 1 to b. A count of 16 gives 0, 2, 8, 9, 16, so
  // the shares are 1-2, 3-8, 9-9 and 10-16. A count of 1 gives 0, 0, 0, 1, 1, where three of the
  // four shares are empty.
  const auto cuts = [](int count) { return std::vector<int>{0, count / 7, count / 2, count / 2 + 1, count}; };
  const std::vector<int> nodes = cuts(model.nodeCount());
  const std::vector<int> members = cuts(model.memberCount());
  // Both lists hold five cuts, so one index serves nodes and members alike.
  for (std::size_t k = nodes.size() - 1; k > 0; --k) {
    FillNumericMembers(model, frame, members[k - 1] + 1, members[k]);
    FillNumericNodes(model, frame, nodes[k - 1] + 1, nodes[k]);
  }
  FillNumericCrossbeams(model, frame, 1, model.crossbeamCount());
  // Gathered once, after the last member share.
  GatherFoundations(model, frame);
  return frame;
}

TEST(NumericFrameShares, EveryFamilyBuiltInSharesIsTheFrameBuiltWhole) {
  for (const FrameFamily& family : FrameFamilies()) {
    SCOPED_TRACE(family.name);
    const FrameModel model = family.make(1);
    const NumericFrame whole = BuildNumericFrame(model, FrameLoads::leftOut);
    // Without members the member comparison would pass having compared nothing.
    ASSERT_GT(whole.memberCount(), 0);
    ExpectSameRecords(BuiltInShares(model), whole);
  }
}

// The tall grid stands on Winkler members: their foundations must come back
// in member order whatever order the shares were built in.
TEST(NumericFrameShares, TheFoundationsOfTheTallGridAreGatheredInMemberOrder) {
  // Relies on the tall grid being the first of the families.
  const FrameModel model = FrameFamilies().front().make(1);
  const NumericFrame frame = BuiltInShares(model);
  ASSERT_FALSE(frame.foundations.empty());
  // Strictly less, so a member gathered twice fails as well.
  for (std::size_t k = 1; k < frame.foundations.size(); ++k)
    EXPECT_LT(frame.foundations[k - 1].member, frame.foundations[k].member);
  // Addresses are compared: the lookup must hand back the entry in the list, not an equal copy.
  for (const NumberedFoundation& numbered : frame.foundations)
    EXPECT_EQ(frame.FoundationOf(numbered.member), &numbered.foundation);
}

}  // namespace
