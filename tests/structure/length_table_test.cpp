// The members' length table against the plain computation from the nodes'
// points, and against lengths worked out by hand.
#include "structure/length_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_frame.h"

namespace {

// Members of every kind the table tells apart: plain (along an axis, on a
// slant), from a node to itself, between two nodes at one point (-0 and 0 are
// one point), from a node without a point, to a node out of range.
TestFrame MembersOfEveryKind() {
  TestFrame frame;
  frame.Node("0", "0", "111");  // 1
  frame.Node("0", "3");         // 2
  frame.Node("4", "3");         // 3
  frame.Node("-0", "3");        // 4: node 2's point
  frame.Node("x", "3");         // 5: no point
  frame.Beam(1, 2);             // 1: 3 m
  frame.Beam(1, 3);             // 2: 5 m
  frame.Beam(3, 3);             // 3: one node
  frame.Beam(2, 4);             // 4: one point
  frame.Beam(3, 5);             // 5: an end without a point
  frame.Beam(3, 9);             // 6: an end out of range
  return frame;
}

TEST(LengthTable, HoldsTheLengthsWorkedOutByHand) {
  const LengthTable lengths(MembersOfEveryKind().Numbers());
  EXPECT_EQ(lengths.length(1), 3);
  EXPECT_EQ(lengths.length(2), 5);
  EXPECT_EQ(lengths.length(3), 0);
  EXPECT_EQ(lengths.length(4), 0);
  EXPECT_TRUE(std::isnan(lengths.length(5)));
  EXPECT_TRUE(std::isnan(lengths.length(6)));
}

// Filled in shares, the last first, the table holds the lengths of the table
// worked out at once (NaN where it has none).
TEST(LengthTable, FilledInSharesHoldsTheSameLengths) {
  const NumericFrame frame = MembersOfEveryKind().Numbers();
  const LengthTable whole(frame);
  LengthTable inShares = LengthTable::Unfilled(frame);
  inShares.Fill(frame, 5, 6);
  inShares.Fill(frame, 3, 4);
  inShares.Fill(frame, 4, 3);  // an empty share
  inShares.Fill(frame, 1, 2);
  for (int i = 1; i <= frame.memberCount(); ++i) {
    SCOPED_TRACE("member " + std::to_string(i));
    if (std::isnan(whole.length(i))) {
      EXPECT_TRUE(std::isnan(inShares.length(i)));
    } else {
      EXPECT_EQ(inShares.length(i), whole.length(i));
    }
  }
}

// What each member's entry says is what the nodes' points say, on the frame
// above and on one whose members cross a grid every which way.
TEST(LengthTable, AgreesWithThePointsOfTheEnds) {
  TestFrame grid;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) grid.Node(std::to_string(column * 1.5), std::to_string(row * 0.7));
  }
  for (int from = 1; from <= 16; ++from) grid.Beam(from, (from * 7) % 16 + 1);
  for (const TestFrame& test : {MembersOfEveryKind(), grid}) {
    const NumericFrame frame = test.Numbers();
    const LengthTable lengths(frame);
    for (int i = 1; i <= frame.memberCount(); ++i) {
      const NumericMember& member = frame.member(i);
      SCOPED_TRACE("member " + std::to_string(i));
      EXPECT_EQ(lengths.hasGeometry(i), frame.HasGeometry(member));
      const bool bothPoints = member.firstNode && member.secondNode && frame.node(*member.firstNode).point &&
                              frame.node(*member.secondNode).point;
      EXPECT_EQ(lengths.endsCoincide(i),
                bothPoints && *frame.node(*member.firstNode).point == *frame.node(*member.secondNode).point);
      if (!lengths.hasGeometry(i)) continue;
      const Point& a = *frame.node(*member.firstNode).point;
      const Point& b = *frame.node(*member.secondNode).point;
      EXPECT_DOUBLE_EQ(lengths.length(i), std::hypot(b.x - a.x, b.y - a.y));
    }
  }
}

// Points a hair apart, where the squares of the differences are below what a
// double holds in full: still a length above 0, as the points are distinct.
TEST(LengthTable, KeepsTheLengthOfPointsAHairApart) {
  EXPECT_DOUBLE_EQ(DistanceBetween({1e-160, 0}, {0, 0}), 1e-160);
  EXPECT_GT(DistanceBetween({0, 5e-324}, {0, 0}), 0);
}

}  // namespace
