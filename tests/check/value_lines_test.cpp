// The reader keeps the line of every value it reads.
#include <gtest/gtest.h>

#include "model/input_data_file.h"
#include "model/sample_frames.h"
#include "model/value_lines.h"

namespace {

TEST(ValueLines, EveryValueHasTheLineTheReaderMetItOn) {
  FrameLines lines;
  const FrameModel model = ParseInputDataFile(FileOf(SampleFrameLines()), "PROVA.QDX", &lines);
  EXPECT_EQ(model, SampleFrame());

  EXPECT_EQ(lines.heading, 1);
  EXPECT_EQ(lines.nodeCount, 2);
  EXPECT_EQ(lines.memberCount, 3);
  EXPECT_EQ(lines.crossbeamCount, 4);
  EXPECT_EQ(lines.sectionCount, 5);
  // Lookups by number start at 1 and give zeros for a missing record, so a wrong count stops the
  // test here instead of showing up as a row of puzzling zeros.
  ASSERT_EQ(lines.nodes.size(), 3U);
  EXPECT_EQ(lines.node(1).x, 6);
  EXPECT_EQ(lines.node(1).restraint, 8);
  EXPECT_EQ(lines.node(1).springConstant, 0);  // "111" has none
  EXPECT_EQ(lines.node(2).springConstant, 12);
  EXPECT_EQ(lines.node(3).x, 13);
  ASSERT_EQ(lines.crossbeams.size(), 1U);
  EXPECT_EQ(lines.crossbeam(1).nodes, (std::vector<int>{16, 17, 18}));
  EXPECT_EQ(lines.crossbeam(1).terminator, 19);
  EXPECT_EQ(lines.elasticModulus, 20);
  EXPECT_EQ(lines.section(1).value2, 23);
  EXPECT_EQ(lines.section(1).value3, 0);
  EXPECT_EQ(lines.section(2).value3, 27);
  EXPECT_EQ(lines.member(1).firstNode, 28);
  EXPECT_EQ(lines.member(1).foundationWidth, 0);
  EXPECT_EQ(lines.member(2).section, 35);
  EXPECT_EQ(lines.member(2).subgradeModulus, 37);
  ASSERT_EQ(lines.loadCases.size(), 2U);
  EXPECT_EQ(lines.loadCase(1).nodalCount, 38);
  EXPECT_EQ(lines.loadCase(1).memberCount, 39);
  EXPECT_EQ(lines.loadCase(1).nodalLoad(2), (LoadLines{44, 45, 46, 47}));
  EXPECT_EQ(lines.loadCase(1).memberLoad(1), (LoadLines{48, 49, 50, 0}));
  EXPECT_EQ(lines.loadCase(2).nodalCount, 51);
  EXPECT_TRUE(lines.loadCase(2).nodalLoads.empty());
}

TEST(ValueLines, ARecordTheReaderDidNotMeetHasNoLines) {
  // A number beyond the records read gives a record of zeros, also one level down, as for node 2
  // of a crossbeam that is not there.
  const FrameLines lines;
  EXPECT_EQ(lines.node(1).x, 0);
  EXPECT_EQ(lines.crossbeam(3).node(2), 0);
  EXPECT_EQ(lines.loadCase(1).nodalLoad(1), (LoadLines{}));
}

// A value that begins after blanks, or a load case read again into the same
// lines, counts its line all the same; the lines are filled anew each read.
TEST(ValueLines, ALinesRecordIsFilledAnewByEachRead) {
  FrameLines lines;
  const std::string file = FileOf(SampleFrameLines());
  ParseInputDataFile(file, "PROVA.QDX", &lines);
  // Adding to the old lines would give 6 nodes and 4 load cases. The count of lines starts over
  // too, or the last check would find more than 52.
  ParseInputDataFile(file, "PROVA.QDX", &lines);
  EXPECT_EQ(lines.nodes.size(), 3U);
  EXPECT_EQ(lines.loadCases.size(), 2U);
  EXPECT_EQ(lines.loadCase(2).memberCount, 52);
}

}  // namespace
