// The bundled example frames: byte layout of the lines, and what the reader
// makes of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/input_data_file.h"
#include "support/temp_dir.h"

namespace {

// QDX_SOURCE_DIR must be defined by the build; with it the examples are found from any working
// directory.
std::string ExamplePath(const std::string& name) { return std::string(QDX_SOURCE_DIR) + "/examples/" + name; }

// The lines of `bytes`, each of which must end in CR LF.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  // Only the pair CR LF ends a line here. A lone CR or LF stays inside the line, where the layout
  // test below finds it.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // Text left over after the last CR LF fails the test and is not returned as a line.
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

const char* const kExamples[] = {"PORTAL.QDX", "TWOSTORY.QDX", "WINKLER.QDX"};

TEST(Examples, EveryLineEndsInCrLfAndNoValueHoldsACommaOrAStrayBreak) {
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    const std::vector<std::string> lines = CrLfLines(ReadFileBytes(ExamplePath(name)));
    // ASSERT leaves the whole test at a file that is too short, so the examples after it are not
    // looked at.
    ASSERT_GT(lines.size(), 5u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      EXPECT_FALSE(line.empty()) << "line " << i + 1;
      EXPECT_EQ(line.find_first_of(",\r\n\""), std::string::npos) << "line " << i + 1;
      // After the heading a line is a bare text value or a number in its print
      // form (sign position, digits, one trailing blank): never a blank inside.
      if (i == 0) continue;
      // The trailing blank is what tells a number from a text value. For " 12.5 ", six characters
      // long, substr(1, 4) leaves "12.5", without the sign position and the blank.
      const bool numberLine = line.back() == ' ';
      const std::string value = numberLine ? line.substr(1, line.size() - 2) : line;
      EXPECT_EQ(value.find(' '), std::string::npos) << "line " << i + 1 << ": \"" << line << "\"";
      if (numberLine) {
        // The sign position holds a minus or a blank; a number that starts at once with a digit
        // has lost it.
        EXPECT_TRUE(line[0] == ' ' || line[0] == '-') << "line " << i + 1;
      }
    }
  }
}

TEST(Examples, ReadBackAsTheFramesTheyDescribeAndWriteBackByteForByte) {
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    const std::string path = ExamplePath(name);
    const FrameModel model = ReadInputDataFile(path);
    // Reading and writing must cancel out: a value that is dropped, rounded or printed in another
    // form on the way changes the bytes.
    EXPECT_EQ(InputDataFileBytes(model), ReadFileBytes(path));
    EXPECT_GE(model.loadCaseCount(), 1);
  }
}

TEST(Examples, PortalIsASingleBayFrameOnFixedBases) {
  const FrameModel model = ReadInputDataFile(ExamplePath("PORTAL.QDX"));
  EXPECT_EQ(model.nodeCount(), 4);
  EXPECT_EQ(model.memberCount(), 3);
  EXPECT_EQ(model.crossbeamCount(), 0);
  EXPECT_EQ(model.sectionCount(), 1);
  EXPECT_EQ(model.loadCaseCount(), 2);
  // Nodes are indexed from 1, so 1 and 4 are the first and the last of the four, each held in all
  // three directions.
  EXPECT_EQ(model.nodes[1].restraint.code(), "111");
  EXPECT_EQ(model.nodes[4].restraint.code(), "111");
  EXPECT_EQ(model.sections[1].shape, "R");
}

TEST(Examples, TwoStoryHasRigidCrossbeamsAndAnElasticRestraint) {
  const FrameModel model = ReadInputDataFile(ExamplePath("TWOSTORY.QDX"));
  EXPECT_EQ(model.nodeCount(), 6);
  EXPECT_EQ(model.memberCount(), 6);
  ASSERT_EQ(model.crossbeamCount(), 2);
  // The node numbers come back as floats; whole numbers this small are exact in a float, so == is
  // sound.
  EXPECT_EQ(CrossbeamNodes(model.crossbeams[1]), (std::vector<float>{2, 5}));
  EXPECT_EQ(CrossbeamNodes(model.crossbeams[2]), (std::vector<float>{3, 6}));
  // The C in the third place marks an elastic restraint instead of a fixed one, and its spring
  // constant is kept beside the code.
  EXPECT_EQ(model.nodes[4].restraint.code(), "11C");
  EXPECT_EQ(model.nodes[4].restraint.springConstant(), "25000");
  EXPECT_EQ(model.elasticModulus, "31000");
}

TEST(Examples, WinklerIsABeamOnElasticFoundationWithAGenericSection) {
  const FrameModel model = ReadInputDataFile(ExamplePath("WINKLER.QDX"));
  ASSERT_EQ(model.memberCount(), 3);
  // All three members must carry the same foundation data. The values are compared as text, so
  // "0.80" would not pass for "0.8".
  for (const Member& member : model.members) {
    EXPECT_EQ(member.kind.type(), "W");
    EXPECT_EQ(member.kind.foundationWidth(), "0.8");
    EXPECT_EQ(member.kind.subgradeModulus(), "3");
  }
  ASSERT_EQ(model.sectionCount(), 1);
  // A section of shape G is given by its values, again held as text exactly as they stand in the
  // file.
  EXPECT_EQ(model.sections[1], (Section{"G", "0.48", "0.4", "0.0144"}));
  EXPECT_EQ(model.loadCases[1].memberLoads.count(), 3);
  // This value is a number and not text, hence the comparison for floats.
  EXPECT_FLOAT_EQ(model.loadCases[1].memberLoads.at(1, 3), -12.5f);
}

}  // namespace
