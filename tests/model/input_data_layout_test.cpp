// The layout of the input data file: what the writer writes, what the reader
// reads, and that the two agree.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "sample_frames.h"
#include "support/temp_dir.h"

namespace {

// Builds files as byte strings, parses them into a FrameModel and compares the result with an
// expected model, then in many tests hands the model to InputDataFileBytes and compares the bytes.
// The layout stores no record lengths: a restraint code, a section shape or a member type decides
// how many lines follow, so one misread letter shifts every later value. The RecordCase table
// tries those letters one record at a time, while the other tests use the sample frame or small
// files of their own. Only the last test goes through a file on disk.
FrameModel Parse(const std::string& bytes) { return ParseInputDataFile(bytes, "PROVA.QDX"); }

// A file of one record in the frame part (`counts` gives nodes, members,
// crossbeams, sections) and one load case without loads.
std::string OneRecordFile(const std::vector<std::string>& counts, const std::vector<std::string>& frameLines) {
  // The order is fixed by the layout: heading, four counts, frame records with the modulus among
  // them, then the load cases. The two closing zeros are the nodal and the member load count of
  // case 1.
  std::vector<std::string> lines{"TITOLO"};
  lines.insert(lines.end(), counts.begin(), counts.end());
  lines.insert(lines.end(), frameLines.begin(), frameLines.end());
  lines.insert(lines.end(), {" 0 ", " 0 "});
  return FileOf(lines);
}

TEST(InputDataLayout, WriterWritesTheSampleFrameLineByLine) {
  EXPECT_EQ(InputDataFileBytes(SampleFrame()), SampleFrameFile());
}

// Case 1 of the sample has two nodal loads and one member load, and case 2 has none. Capacities of
// 2 and 1 therefore show that the largest count is kept, not the count read last.
TEST(InputDataLayout, ReaderReadsTheSampleFrameWithItsLoadCapacities) {
  const FrameModel model = Parse(SampleFrameFile());
  EXPECT_EQ(model, SampleFrame());
  EXPECT_EQ(model.loadCaseCount(), 2);
  EXPECT_EQ(model.maxNodalLoads, 2);
  EXPECT_EQ(model.maxMemberLoads, 1);
  // Records are numbered from 1, so index 2 is the second and last load case.
  EXPECT_EQ(model.loadCases[2].nodalLoads.count(), 0);
  EXPECT_EQ(model.loadCases[2].memberLoads.count(), 0);
}

// Each record kind whose number of lines follows from a letter: the file is read
// to the expected record, and writing that record gives the same lines back.
struct RecordCase {
  // Also becomes the test's name, so it may hold only letters, digits and underscores and must be
  // unique within the table.
  const char* name;
  std::vector<std::string> counts;
  // Holds everything between the counts and the load case, so it must include the modulus line
  // "E": after the lines of a node or crossbeam, but before those of a section or member.
  std::vector<std::string> frameLines;
  // Holds just the record under test; the test adds the heading, the modulus and the empty load
  // case that each generated file has.
  FrameModel expected;
};

// Names the case in test output.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Without a capital C in the restraint code the file has no spring line, and the node's fourth
// text must then be given as "".
FrameModel WithNode(Node node) {
  FrameModel model;
  model.nodes.Append(std::move(node));
  return model;
}
// A section of shape R has two values in the file, so its last text is expected to be "".
FrameModel WithSection(Section section) {
  FrameModel model;
  model.sections.Append(std::move(section));
  return model;
}
// A member of type T ends after its fourth line, so the fifth and sixth texts are expected to be
// ""; other types fill all six.
FrameModel WithMember(Member member) {
  FrameModel model;
  model.members.Append(std::move(member));
  return model;
}
FrameModel WithCrossbeam(const std::vector<float>& nodes) {
  FrameModel model;
  model.crossbeams.Append(CrossbeamOf(nodes));
  return model;
}

class RecordLines : public testing::TestWithParam<RecordCase> {};

// The whole model is compared, not just the record. If one line too many or too few were read for
// the record, the modulus or the load counts after it would be taken from the wrong lines.
TEST_P(RecordLines, ReadAndWrittenByTheirLetters) {
  const RecordCase& record = GetParam();
  const std::string file = OneRecordFile(record.counts, record.frameLines);
  FrameModel expected = record.expected;
  expected.heading = "TITOLO";
  expected.elasticModulus = "E";  // every file of the table has the modulus "E"
  expected.loadCases.Append(LoadCase{});
  const FrameModel model = Parse(file);
  EXPECT_EQ(model, expected);
  EXPECT_EQ(InputDataFileBytes(model), file);
}

// The counts run nodes, members, crossbeams, sections, but the records run nodes, crossbeams,
// modulus, sections, members. Swapping two positions here would make the reader look for another
// kind of record.
const std::vector<std::string> kOneNode{" 1 ", " 0 ", " 0 ", " 0 "};
const std::vector<std::string> kOneMember{" 0 ", " 1 ", " 0 ", " 0 "};
const std::vector<std::string> kOneCrossbeam{" 0 ", " 0 ", " 1 ", " 0 "};
const std::vector<std::string> kOneSection{" 0 ", " 0 ", " 0 ", " 1 "};

// With "C01" the next line, "500", is the spring constant and "E" the modulus; with "0c1" there is
// no spring, so "E" follows at once. The small letters are in the table because they take the
// other branch: "r" reads three values where "R" reads two.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLines,
    testing::Values(
        RecordCase{"RestraintWithoutC", kOneNode, {"1", "2", "011", "E"}, WithNode({"1", "2", "011", ""})},
        RecordCase{"RestraintCFirst", kOneNode, {"1", "2", "C01", "500", "E"}, WithNode({"1", "2", "C01", "500"})},
        RecordCase{"RestraintCMiddle", kOneNode, {"1", "2", "0C1", "500", "E"}, WithNode({"1", "2", "0C1", "500"})},
        RecordCase{"RestraintCLast", kOneNode, {"1", "2", "00C", "500", "E"}, WithNode({"1", "2", "00C", "500"})},
        RecordCase{"RestraintSmallCIsNoSpring", kOneNode, {"1", "2", "0c1", "E"}, WithNode({"1", "2", "0c1", ""})},
        RecordCase{"CrossbeamOfThree", kOneCrossbeam, {" 3 ", " 7 ", " 12 ", " 0 ", "E"}, WithCrossbeam({3, 7, 12})},
        RecordCase{"CrossbeamOfNineteen",
                   kOneCrossbeam,
                   {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", " 9 ", " 10 ", " 11 ", " 12 ", " 13 ",
                    " 14 ", " 15 ", " 16 ", " 17 ", " 18 ", " 19 ", " 0 ", "E"},
                   WithCrossbeam({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})},
        RecordCase{"CrossbeamEmptyIsItsTerminatorAlone", kOneCrossbeam, {" 0 ", "E"}, WithCrossbeam({})},
        RecordCase{"SectionRHasTwoValues", kOneSection, {"E", "R", ".3", ".5"}, WithSection({"R", ".3", ".5", ""})},
        RecordCase{"SectionGHasThree", kOneSection, {"E", "G", "1", "2", "3"}, WithSection({"G", "1", "2", "3"})},
        RecordCase{"SectionSmallRHasThree", kOneSection, {"E", "r", "1", "2", "3"}, WithSection({"r", "1", "2", "3"})},
        RecordCase{"MemberTHasFourLines", kOneMember, {"E", "1", "2", "T", "1"}, WithMember({"1", "2", "T", "1", "", ""})},
        RecordCase{"MemberWHasSixLines", kOneMember, {"E", "1", "2", "W", "1", ".8", "3"},
                   WithMember({"1", "2", "W", "1", ".8", "3"})},
        RecordCase{"MemberOtherTypeHasSixLines", kOneMember, {"E", "1", "2", "X", "1", ".8", "3"},
                   WithMember({"1", "2", "X", "1", ".8", "3"})}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// Nineteen is the most nodes a crossbeam can join, because the closing 0 takes a position too:
// nodes 1 to 19 fill positions 1 to 19 and the 0 lands in position 20.
TEST(InputDataLayout, CrossbeamOfNineteenHasItsTerminatorInPositionTwenty) {
  std::vector<std::string> lines;
  for (int node = 1; node <= 19; ++node) lines.push_back(" " + std::to_string(node) + " ");
  lines.insert(lines.end(), {" 0 ", "E"});
  const FrameModel model = Parse(OneRecordFile(kOneCrossbeam, lines));
  EXPECT_EQ(model.crossbeams[1][19], 19);
  EXPECT_EQ(model.crossbeams[1][20], 0);
}

TEST(InputDataLayout, LoadCasesFollowOneAnotherAndSetTheCapacities) {
  // Case 1: one nodal load; case 2: none; case 3: three member loads.
  const std::string bytes = FileOf({"TITOLO", " 0 ", " 0 ", " 0 ", " 0 ", "E",  //
                                    " 1 ", " 0 ", " 5 ", " 1.5 ", "-2 ", " 0 ",  //
                                    " 0 ", " 0 ",                                //
                                    " 0 ", " 3 ", " 1 ", " 0 ", " 1 ", " 2 ", " 0 ", " 2 ", " 3 ", " .5 ", "-.5 "});
  const FrameModel model = Parse(bytes);
  // Stops the test on a wrong count, since the lines below index cases up to 3.
  ASSERT_EQ(model.loadCaseCount(), 3);
  // The nodal counts are 1, 0 and 0 and the member counts 0, 0 and 3, so the two maxima come from
  // different cases.
  EXPECT_EQ(model.maxNodalLoads, 1);
  EXPECT_EQ(model.maxMemberLoads, 3);
  // A nodal load has four values, here 5, 1.5, -2 and 0, and at(load, value) counts both from 1,
  // so (1, 3) is the -2.
  EXPECT_EQ(model.loadCases[1].nodalLoads.at(1, 3), -2.0F);
  EXPECT_EQ(model.loadCases[2].nodalLoads.count(), 0);
  EXPECT_EQ(model.loadCases[3].memberLoads.at(3, 1), 3.0F);
  EXPECT_EQ(model.loadCases[3].memberLoads.at(3, 3), -0.5F);
  EXPECT_EQ(InputDataFileBytes(model), bytes);
}

// The wizard writes coordinates, spring constants, the modulus and section
// values in the number print form; the reader drops the blanks around them.
TEST(InputDataLayout, WizardFormReadsAsTheBareFormAndIsWrittenBare) {
  const std::string wizardForm = FileOf({"TELAIO DI PROVA - PIANO 2",  //
                                         " 3 ", " 2 ", " 1 ", " 2 ",  //
                                         " 0 ", " 0 ", "111",         //
                                         " 4.50 ", " 0 ", "0C1", " 1200 ",      //
                                         " 4.50 ", " 3.20 ", "011",             //
                                         " 3 ", " 7 ", " 12 ", " 0 ",           //
                                         " 21000 ",                             //
                                         "R", " .30 ", " .50 ",                 //
                                         "G", " .0125 ", " .0104 ", " .000156 ",  //
                                         "1", "2", "T", "1",                    //
                                         "2", "3", "W", "2", " .80 ", " 3 ",    //
                                         " 2 ", " 1 ",                          //
                                         " 3 ", " 10 ", "-5.5 ", " 0 ",         //
                                         " 2 ", " 0 ", "-20 ", " 1.25 ",        //
                                         " 1 ", " 0 ", "-12 ",                  //
                                         " 0 ", " 0 "});
  // " 4.50 " must become the text "4.50", with its final zero kept, or the model would differ from
  // that of the sample file.
  const FrameModel model = Parse(wizardForm);
  EXPECT_EQ(model, Parse(SampleFrameFile()));
  EXPECT_EQ(InputDataFileBytes(model), SampleFrameFile());
}

// Coordinates and the modulus are kept as text, so "1.500" is not shortened. Loads are kept as
// numbers, so the spelling is lost: "0.5E1" comes back as " 5 " and "+3" as " 3 ".
TEST(InputDataLayout, TextValuesKeepTheirExactTextAndLoadsComeBackInPrintForm) {
  const std::string file = FileOf({"T", " 1 ", " 0 ", " 0 ", " 0 ", "1.500", "-0.0", "111", "2.10E5",  //
                                   " 1 ", " 0 ", "1", "1.50", "0.5E1", "+3"});
  const FrameModel model = Parse(file);
  EXPECT_EQ(model.nodes[1].x, "1.500");
  EXPECT_EQ(model.nodes[1].y, "-0.0");
  EXPECT_EQ(model.elasticModulus, "2.10E5");
  EXPECT_EQ(InputDataFileBytes(model),
            FileOf({"T", " 1 ", " 0 ", " 0 ", " 0 ", "1.500", "-0.0", "111", "2.10E5",  //
                    " 1 ", " 0 ", " 1 ", " 1.5 ", " 5 ", " 3 "}));
}

// A file that the writer wrote reads back to the same model and, written
// again, to the same bytes.
TEST(InputDataLayout, WrittenFileRoundTripsByteForByte) {
  const std::string first = InputDataFileBytes(SampleFrame());
  const FrameModel model = Parse(first);
  EXPECT_EQ(model, SampleFrame());
  EXPECT_EQ(InputDataFileBytes(model), first);
}

// Text values hold blanks in files from other editors; every text item runs to
// its line end, so the load cases are still found in their place.
TEST(InputDataLayout, TextValuesWithBlanksAreReadWhole) {
  // If a text ended at its first blank, "1 .5" would count as two values and move everything after
  // it. The load values 1 to 4 at the end show whether the place was kept.
  const std::string file = FileOf({"  TELAIO  CON  BLANK  ", " 1 ", " 1 ", " 0 ", " 1 ",  //
                                   "1 .5", "2 0", "0C1", "1 000",                        //
                                   "21 000",                                             //
                                   "G", "1 2", "3 4", "5 6",                             //
                                   "1", "1", "W", "1", ".8 0", "3 3",                    //
                                   " 1 ", " 0 ", " 1 ", " 2 ", " 3 ", " 4 "});
  const FrameModel model = Parse(file);
  // Blanks at the two ends are dropped, while the double blanks inside stay.
  EXPECT_EQ(model.heading, "TELAIO  CON  BLANK");
  EXPECT_EQ(model.nodes[1], (Node{"1 .5", "2 0", "0C1", "1 000"}));
  EXPECT_EQ(model.elasticModulus, "21 000");
  EXPECT_EQ(model.sections[1], (Section{"G", "1 2", "3 4", "5 6"}));
  EXPECT_EQ(model.members[1], (Member{"1", "1", "W", "1", ".8 0", "3 3"}));
  ASSERT_EQ(model.loadCaseCount(), 1);
  EXPECT_EQ(model.loadCases[1].nodalLoads.at(1, 4), 4.0F);
  // Models are compared here and not bytes, because the outer blanks of the heading are not
  // written back.
  EXPECT_EQ(Parse(InputDataFileBytes(model)), model);
}

// What may follow the last load case: nothing, blank lines, an end-of-file
// byte; and the last line may lack its line end.
TEST(InputDataLayout, ClosingBlankLinesAndEndOfFileByteAreAllowed) {
  const std::string file = SampleFrameFile();
  const FrameModel expected = Parse(file);
  // Each line ends in two bytes, carriage return and line feed, so cutting two bytes removes just
  // the last line end.
  const std::string withoutLastLineEnd = file.substr(0, file.size() - 2);
  for (const std::string& bytes : {file + "\r\n", file + "   \r\n\r\n\r\n", file + "\x1a", file + " \r\n\x1a",
                                   withoutLastLineEnd, file + "\t\r\n"}) {
    // Blank lines taken for zero counts would add a load case and break this equality. The message
    // shows the last 12 bytes, enough to tell the endings apart.
    EXPECT_EQ(Parse(bytes), expected) << testing::PrintToString(bytes.substr(bytes.size() - 12));
  }
}

TEST(InputDataLayout, FileNameOfABaseName) {
  // Blanks that pad the name at its end are dropped, but one inside stays, as in "A B.QDX"; small
  // letters are not raised, and a name shorter than eight characters needs no padding.
  const struct {
    const char* baseName;
    const char* fileName;
  } cases[] = {{"PROVA   ", "PROVA.QDX"}, {"ABCDEFGH", "ABCDEFGH.QDX"}, {"A       ", "A.QDX"},
               {"A B     ", "A B.QDX"},   {"telaio", "telaio.QDX"}};
  for (const auto& item : cases) EXPECT_EQ(InputDataFileName(item.baseName), item.fileName) << item.baseName;
}

TEST(InputDataLayout, ReadsAndWritesThroughTheFile) {
  const ScopedTempDir directory;
  WriteFileBytes("PROVA.QDX", SampleFrameFile());
  const FrameModel model = ReadInputDataFile("PROVA.QDX");
  EXPECT_EQ(model, SampleFrame());
  // Reading must leave the bytes on disk as they were; this is checked before the file is
  // overwritten below.
  EXPECT_EQ(ReadFileBytes("PROVA.QDX"), SampleFrameFile());
  FrameModel changed = model;
  // Node 3 has "3.20" here in the sample, so the last comparison fails if the old file is still in
  // place.
  changed.nodes[3].y = "3.40";
  WriteInputDataFile("PROVA.QDX", changed);
  EXPECT_EQ(ReadInputDataFile("PROVA.QDX"), changed);
}

}  // namespace
