// Files that cannot be read as input data files: each ends with its message,
// and the file and its directory are left exactly as they were.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "sample_frames.h"
#include "support/temp_dir.h"

namespace {

// Line numbers (from 0) in SampleFrameLines().
constexpr int kNodeCountLine = 1;
constexpr int kMemberCountLine = 2;
constexpr int kCrossbeamCountLine = 3;
constexpr int kSectionCountLine = 4;
constexpr int kCrossbeamFirstNodeLine = 15;
constexpr int kCrossbeamTerminatorLine = 18;
constexpr int kCase1NodalCountLine = 37;
constexpr int kCase1MemberCountLine = 38;
constexpr int kCase1FirstLoadValueLine = 40;
constexpr int kCase2NodalCountLine = 50;
constexpr int kLastMemberLine = 36;

const std::string kInvalid = "Il file PROVA.QDX non è un file di dati valido: ";

std::string SampleWith(int line, const std::string& text) {
  std::vector<std::string> lines = SampleFrameLines();
  lines.at(static_cast<std::size_t>(line)) = text;
  return FileOf(lines);
}

std::string SampleUpTo(int lineCount) {
  std::vector<std::string> lines = SampleFrameLines();
  lines.resize(static_cast<std::size_t>(lineCount));
  return FileOf(lines);
}

// The sample with a crossbeam of `nodes` nodes in place of its own.
std::string SampleWithCrossbeamOf(int nodes) {
  std::vector<std::string> lines = SampleFrameLines();
  std::vector<std::string> crossbeam;
  for (int node = 1; node <= nodes; ++node) crossbeam.push_back(" " + std::to_string(node) + " ");
  lines.erase(lines.begin() + kCrossbeamFirstNodeLine, lines.begin() + kCrossbeamTerminatorLine);
  lines.insert(lines.begin() + kCrossbeamFirstNodeLine, crossbeam.begin(), crossbeam.end());
  return FileOf(lines);
}

// The message of the FatalError that reading `fileName` ends with; the file's
// directory must be byte-identical afterwards.
std::string RefusalOf(const std::string& fileName) {
  const std::string before = DirectorySnapshot(".");
  std::string message = "(no FatalError)";
  try {
    ReadInputDataFile(fileName);
  } catch (const FatalError& error) {
    message = error.what();
  }
  EXPECT_EQ(DirectorySnapshot("."), before) << "reading changed the directory";
  return message;
}

struct BadFile {
  const char* name;
  std::string bytes;
  std::string message;
};

// Names the case in test output.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, EndWithTheirMessageAndLeaveTheFileAsItWas) {
  const ScopedTempDir directory;
  WriteFileBytes("PROVA.QDX", GetParam().bytes);
  EXPECT_EQ(RefusalOf("PROVA.QDX"), GetParam().message);
  EXPECT_EQ(ReadFileBytes("PROVA.QDX"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFiles,
    testing::Values(
        BadFile{"Empty", "", kInputPastEnd},
        BadFile{"HeadingOnly", SampleUpTo(1), kInputPastEnd},
        BadFile{"InsideANode", SampleUpTo(10), kInputPastEnd},
        BadFile{"InsideTheCrossbeam", SampleUpTo(17), kInputPastEnd},
        BadFile{"InsideASection", SampleUpTo(25), kInputPastEnd},
        BadFile{"InsideAMember", SampleUpTo(33), kInputPastEnd},
        BadFile{"NoLoadCase", SampleUpTo(kLastMemberLine + 1), kInputPastEnd},
        BadFile{"NoLoadCaseOnlyBlankLines", SampleUpTo(kLastMemberLine + 1) + "\r\n\r\n  \r\n", kInputPastEnd},
        BadFile{"InsideALoad", SampleUpTo(kCase1FirstLoadValueLine + 1), kInputPastEnd},
        BadFile{"NegativeNodes", SampleWith(kNodeCountLine, "-3 "), kInvalid + "numero di nodi negativo"},
        BadFile{"NegativeMembers", SampleWith(kMemberCountLine, "-1 "), kInvalid + "numero di aste negativo"},
        BadFile{"NegativeCrossbeams", SampleWith(kCrossbeamCountLine, "-1 "), kInvalid + "numero di traversi negativo"},
        BadFile{"NegativeSections", SampleWith(kSectionCountLine, "-2 "),
                kInvalid + "numero di tipi di sezione negativo"},
        BadFile{"NegativeNodalLoads", SampleWith(kCase2NodalCountLine, "-1 "),
                kInvalid + "numero di carichi concentrati dello schema di carico 2 negativo"},
        BadFile{"FractionalNodes", SampleWith(kNodeCountLine, " 2.5 "), kInvalid + "numero di nodi non intero"},
        BadFile{"FractionalMemberLoads", SampleWith(kCase1MemberCountLine, " .5 "),
                kInvalid + "numero di carichi distribuiti dello schema di carico 1 non intero"},
        BadFile{"HugeNodes", SampleWith(kNodeCountLine, " 1E+30 "),
                kInvalid + "numero di nodi maggiore di quanto il file contiene"},
        BadFile{"MoreMembersThanTheFileHolds", SampleWith(kMemberCountLine, " 1000 "),
                kInvalid + "numero di aste maggiore di quanto il file contiene"},
        BadFile{"HugeNodalLoads", SampleWith(kCase1NodalCountLine, " 2E+09 "),
                kInvalid + "numero di carichi concentrati dello schema di carico 1 maggiore di quanto il file contiene"},
        BadFile{"OverflowingCount", SampleWith(kSectionCountLine, " 1E+39 "), kOverflow},
        BadFile{"OverflowingCrossbeamNode", SampleWith(kCrossbeamFirstNodeLine, "-4E+38 "), kOverflow},
        BadFile{"OverflowingLoad", SampleWith(kCase1FirstLoadValueLine, " 1D+300 "), kOverflow},
        BadFile{"CrossbeamOfTwentyNodes", SampleWithCrossbeamOf(20), kInvalid + "il traverso 1 collega più di 19 nodi"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(BadFiles, CrossbeamOfNineteenNodesIsRead) {
  const FrameModel model = ParseInputDataFile(SampleWithCrossbeamOf(19), "PROVA.QDX");
  EXPECT_EQ(CrossbeamNodes(model.crossbeams[1]).size(), 19U);
}

// Cut after any whole line before the last one of the first load case, the
// sample is truncated: the reader refuses it, whatever line it stops in.
TEST(BadFiles, EveryTruncationBeforeTheFirstLoadCaseEndsIsRefused) {
  constexpr int kCase1LastLine = 49;
  for (int lineCount = 0; lineCount < kCase1LastLine + 1; ++lineCount) {
    std::string message = "(no FatalError)";
    try {
      ParseInputDataFile(SampleUpTo(lineCount), "PROVA.QDX");
    } catch (const FatalError& error) {
      message = error.what();
    }
    const bool truncated = message == kInputPastEnd || message.find("maggiore di quanto il file") != std::string::npos;
    EXPECT_TRUE(truncated) << lineCount << " lines: " << message;
  }
}

// The fixed texts "Input oltre la fine del file" and "Overflow" do not say which
// file they met; the error carries it alongside.
TEST(BadFiles, FixedMessagesAreAccompaniedByTheFileName) {
  const ScopedTempDir directory;
  for (const std::string& bytes : {SampleUpTo(kCase1NodalCountLine), std::string("\r\n 1E39 \r\n")}) {
    WriteFileBytes("PROVA.QDX", bytes);
    std::string context = "(no FatalError)";
    try {
      ReadInputDataFile("PROVA.QDX");
    } catch (const FatalError& error) {
      context = error.context();
    }
    EXPECT_EQ(context, "Lettura del file PROVA.QDX interrotta: il file non è stato modificato.");
  }
}

TEST(BadFiles, MissingFileIsNotFoundAndNotCreated) {
  const ScopedTempDir directory;
  EXPECT_EQ(RefusalOf("MANCA.QDX"), kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists("MANCA.QDX"));
}

TEST(BadFiles, DirectoryInPlaceOfTheFileCannotBeRead) {
  const ScopedTempDir directory;
  std::filesystem::create_directory("PROVA.QDX");
  EXPECT_EQ(RefusalOf("PROVA.QDX"), "Il file PROVA.QDX non è un file ordinario: non può essere letto");
}

}  // namespace
