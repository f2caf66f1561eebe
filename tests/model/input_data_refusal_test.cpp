// Files that cannot be read as input data files: each is refused at the line
// where reading went wrong, naming the value that sent the counts astray
// where one did, and the file and its directory are left exactly as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "sample_frames.h"
#include "support/temp_dir.h"

namespace {

// Line numbers (from 1) in SampleFrameLines().
constexpr int kNodeCountLine = 2;
constexpr int kMemberCountLine = 3;
constexpr int kSectionCountLine = 5;
constexpr int kNode1XLine = 6;
constexpr int kNode2RestraintLine = 11;
constexpr int kCrossbeamFirstNodeLine = 16;
constexpr int kCrossbeamTerminatorLine = 19;
constexpr int kSection1ShapeLine = 21;
constexpr int kMember1TypeLine = 30;
constexpr int kLastMemberLine = 37;
constexpr int kCase1NodalCountLine = 38;
constexpr int kCase1MemberCountLine = 39;
constexpr int kCase1FirstLoadValueLine = 40;
constexpr int kCase2NodalCountLine = 51;

// `line` counts from 1 like the constants above; at() throws if it lies outside the sample. Only
// one line's text changes, so the physical line numbers of the rest stay valid.
std::string SampleWith(int line, const std::string& text) {
  std::vector<std::string> lines = SampleFrameLines();
  lines.at(static_cast<std::size_t>(line - 1)) = text;
  return FileOf(lines);
}

// Keeps whole lines only, so the cut falls between two values. `lineCount` must not exceed the
// sample's length, since resize would then add empty lines instead of cutting.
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
  lines.erase(lines.begin() + kCrossbeamFirstNodeLine - 1, lines.begin() + kCrossbeamTerminatorLine - 1);
  lines.insert(lines.begin() + kCrossbeamFirstNodeLine - 1, crossbeam.begin(), crossbeam.end());
  return FileOf(lines);
}

// "PROVA.QDX:LINE: errore: WORDS" and a line feed.
std::string ErrorAt(int line, const std::string& words) {
  return "PROVA.QDX:" + std::to_string(line) + ": errore: " + words + "\n";
}
// Forms the second line of a refusal whose cause lies before the place where reading stopped.
// ErrorAt gives the cause, and this note gives the stop.
std::string StopNoteAt(int line, const std::string& words) {
  return "PROVA.QDX:" + std::to_string(line) + ": nota: la lettura si è fermata qui: " + words + "\n";
}

// The refusal's lines for reading `fileName`; the file's directory must be
// byte-identical afterwards.
std::string RefusalOf(const std::string& fileName) {
  // The snapshot is of the current directory, so the test must set up its temporary directory and
  // files before calling this function.
  const std::string before = DirectorySnapshot(".");
  // Stays in place if the read succeeds, so the caller's comparison fails with a readable text
  // instead of passing unnoticed.
  std::string text = "(no refusal)";
  try {
    ReadInputDataFile(fileName);
  } catch (const InputDataRefusal& refusal) {
    text = RefusalText(refusal);
    // The exception's message is the same text without the final line feed.
    EXPECT_EQ(text, std::string(refusal.what()) + "\n") << "the message and the text differ";
  }
  EXPECT_EQ(DirectorySnapshot("."), before) << "reading changed the directory";
  return text;
}

// One row of the three tables below. The name becomes part of the test's name, so it must be
// unique within its table and hold only letters, digits and underscores.
struct BadFile {
  const char* name;
  std::string bytes;
  // Compared as a whole, line feeds included: one line from ErrorAt, followed by one from
  // StopNoteAt when the cause and the stop are different places.
  std::string refusal;  // the refusal's lines
};

// Names the case in test output.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadFiles : public testing::TestWithParam<BadFile> {};

// The directory is checked inside RefusalOf; the last comparison checks the file's own bytes
// against the row, independently of the snapshot.
TEST_P(BadFiles, AreRefusedWhereAndWhyAndLeftAsTheyWere) {
  const ScopedTempDir directory;
  WriteFileBytes("PROVA.QDX", GetParam().bytes);
  EXPECT_EQ(RefusalOf("PROVA.QDX"), GetParam().refusal);
  EXPECT_EQ(ReadFileBytes("PROVA.QDX"), GetParam().bytes);
}

const std::string kShiftedOn = "i valori che seguono sono letti fuori posto";

INSTANTIATE_TEST_SUITE_P(
    CutShort, BadFiles,
    testing::Values(
        BadFile{"Empty", "", ErrorAt(1, "il file finisce prima dell'intestazione")},
        BadFile{"HeadingOnly", SampleUpTo(1), ErrorAt(1, "il file finisce prima del numero di nodi")},
        BadFile{"InsideANode", SampleUpTo(10), ErrorAt(10, "il file finisce dentro il nodo 2, prima del codice di vincolo")},
        BadFile{"BeforeASpringConstant", SampleUpTo(kNode2RestraintLine),
                ErrorAt(11, "il file finisce dentro il nodo 2, prima della costante elastica")},
        BadFile{"InsideTheCrossbeam", SampleUpTo(17),
                ErrorAt(17, "il file finisce dentro il traverso 1, prima dello 0 che chiude la sua lista di nodi")},
        BadFile{"InsideASection", SampleUpTo(25), ErrorAt(25, "il file finisce dentro il tipo di sezione 2, prima dell'area "
                                                              "divisa per il fattore di taglio")},
        BadFile{"InsideAMember", SampleUpTo(33), ErrorAt(33, "il file finisce dentro l'asta 2, prima del tipo")},
        BadFile{"BeforeAFoundation", SampleUpTo(35),
                ErrorAt(35, "il file finisce dentro l'asta 2, prima della larghezza della sottobase")},
        BadFile{"NoLoadCase", SampleUpTo(kLastMemberLine),
                ErrorAt(kLastMemberLine, "il file finisce prima dello schema di carico 1")},
        BadFile{"NoLoadCaseOnlyBlankLines", SampleUpTo(kLastMemberLine) + "\r\n\r\n  \r\n",
                ErrorAt(kLastMemberLine, "il file finisce prima dello schema di carico 1")},
        BadFile{"InsideALoadCase", SampleUpTo(kCase2NodalCountLine),
                ErrorAt(kCase2NodalCountLine,
                        "il file finisce dentro lo schema di carico 2, prima del numero di carichi distribuiti")},
        BadFile{"InsideALoad", SampleUpTo(kCase1FirstLoadValueLine + 1),
                ErrorAt(41, "il file finisce dentro il carico concentrato 1 dello schema di carico 1, prima della "
                            "componente Fy")}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Two limits are told apart. 1E+30 fits a single-precision number, so it is refused as more than
// the file holds, while 1E+39, -4E+38 and 1D+300 exceed that range and are refused as numbers too
// large. A negative count and a fractional one have wordings of their own.
INSTANTIATE_TEST_SUITE_P(
    Counts, BadFiles,
    testing::Values(
        BadFile{"NegativeNodes", SampleWith(kNodeCountLine, "-3 "), ErrorAt(2, "il numero di nodi è negativo")},
        BadFile{"NegativeNodalLoads", SampleWith(kCase2NodalCountLine, "-1 "),
                ErrorAt(51, "il numero di carichi concentrati dello schema di carico 2 è negativo")},
        BadFile{"FractionalNodes", SampleWith(kNodeCountLine, " 2.5 "), ErrorAt(2, "il numero di nodi non è un numero intero")},
        BadFile{"FractionalMemberLoads", SampleWith(kCase1MemberCountLine, " .5 "),
                ErrorAt(39, "il numero di carichi distribuiti dello schema di carico 1 non è un numero intero")},
        BadFile{"HugeNodes", SampleWith(kNodeCountLine, " 1E+30 "),
                ErrorAt(2, "il numero di nodi è maggiore di quanto il file contiene")},
        BadFile{"MoreMembersThanTheFileHolds", SampleWith(kMemberCountLine, " 1000 "),
                ErrorAt(3, "il numero di aste è maggiore di quanto il file contiene")},
        BadFile{"HugeNodalLoads", SampleWith(kCase1NodalCountLine, " 2E+09 "),
                ErrorAt(38, "il numero di carichi concentrati dello schema di carico 1 è maggiore di quanto il file "
                            "contiene")},
        BadFile{"OverflowingCount", SampleWith(kSectionCountLine, " 1E+39 "),
                ErrorAt(5, "il numero di tipi di sezione è un numero troppo grande")},
        BadFile{"OverflowingCrossbeamNode", SampleWith(kCrossbeamFirstNodeLine, "-4E+38 "),
                ErrorAt(16, "il numero in posizione 1 del traverso 1 è un numero troppo grande")},
        BadFile{"OverflowingLoad", SampleWith(kCase1FirstLoadValueLine, " 1D+300 "),
                ErrorAt(40, "il nodo del carico concentrato 1 dello schema di carico 1 è un numero troppo grande")},
        BadFile{"CrossbeamOfTwentyNodes", SampleWithCrossbeamOf(20), ErrorAt(35, "il traverso 1 collega più di 19 nodi")}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A value the reader takes otherwise than it was meant sends the counts of
// what follows astray: the refusal names it at its line, and notes where the
// reading stopped.
INSTANTIATE_TEST_SUITE_P(
    CountsAstray, BadFiles,
    testing::Values(
        BadFile{"SmallShape", SampleWith(kSection1ShapeLine, "r"),
                ErrorAt(21, "il tipo di sezione 1 ha la forma \"r\", minuscola, che non è R: ne sono letti tre valori "
                            "e non due, e " + kShiftedOn) +
                    StopNoteAt(42, "il numero di carichi distribuiti dello schema di carico 1 è negativo")},
        BadFile{"SmallMemberType", SampleWith(kMember1TypeLine, "t"),
                ErrorAt(30, "l'asta 1 è di tipo \"t\", minuscolo, che non è T: ne sono letti sei valori e non quattro, "
                            "e " + kShiftedOn) +
                    StopNoteAt(52, "il file finisce dentro il carico concentrato 3 dello schema di carico 1, prima "
                                   "della componente Mz")},
        BadFile{"UnknownMemberType", SampleWith(kMember1TypeLine, "\x82"),
                ErrorAt(30, "l'asta 1 è di tipo \"é\", che il formato non conosce: ne sono letti sei valori e non "
                            "quattro, e " + kShiftedOn) +
                    StopNoteAt(52, "il file finisce dentro il carico concentrato 3 dello schema di carico 1, prima "
                                   "della componente Mz")},
        // The spring constant of node 2 is read as the elastic modulus, and so on.
        BadFile{"SmallSpringLetter",
                FileOf({"TELAIO", " 2 ", " 1 ", " 0 ", " 1 ", "0", "0", "111", "4", "0", "0c1", "1200", "21000", "G",
                        ".01", ".008", ".0002", "1", "2", "T", "1", " 1 ", " 0 ", " 2 ", " 10 ", " 0 ", " 0 "}),
                ErrorAt(11, "il nodo 2 ha il codice di vincolo \"0c1\", con la c minuscola, che non è C: la sua "
                            "costante elastica non è letta e " + kShiftedOn) +
                    StopNoteAt(27, "il file finisce prima del carico distribuito 2 dello schema di carico 1")},
        BadFile{"CommaInALoad", SampleWith(kCase1FirstLoadValueLine + 1, " 1,5 "),
                ErrorAt(41, "la riga 41 contiene una virgola: il valore è letto come due") +
                    StopNoteAt(50, "il numero di carichi concentrati dello schema di carico 2 è negativo")},
        BadFile{"CommasInTheHeading", SampleWith(1, "TELAIO, LUCE 6,5 M"),
                ErrorAt(1, "la riga 1 contiene una virgola: il valore è letto come due") +
                    StopNoteAt(52, "il file finisce dentro l'asta 6, prima del tipo")},
        // The member type that is not T is read as W, but a W of six lines
        // does not explain why the reading stops: the stop alone is told.
        BadFile{"UnknownTypeThatDidNotSendTheCountsAstray",
                FileOf({"TELAIO", " 2 ", " 1 ", " 0 ", " 1 ", "0", "0", "111", "4", "0", "111", "21000", "R", ".3",
                        ".5", "1", "2", "Q", "1", ".8", "3", " 5 "}),
                ErrorAt(22, "il numero di carichi concentrati dello schema di carico 1 è maggiore di quanto il file "
                            "contiene")}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The accepted side of the limit that the row with twenty nodes exceeds. This plain test shares
// the fixture's name without clashing, because the table tests run under prefixed names such as
// Counts/BadFiles.
TEST(BadFiles, CrossbeamOfNineteenNodesIsRead) {
  const FrameModel model = ParseInputDataFile(SampleWithCrossbeamOf(19), "PROVA.QDX");
  EXPECT_EQ(CrossbeamNodes(model.crossbeams[1]).size(), 19U);
}

// Cut after any whole line before the last one of the first load case, the
// sample is refused at a line of the file, whatever line it stops in.
TEST(BadFiles, EveryTruncationBeforeTheFirstLoadCaseEndsIsRefusedAtALineItHolds) {
  constexpr int kCase1LastLine = 50;
  for (int lineCount = 0; lineCount < kCase1LastLine; ++lineCount) {
    try {
      ParseInputDataFile(SampleUpTo(lineCount), "PROVA.QDX");
      ADD_FAILURE() << lineCount << " lines: read";
    } catch (const InputDataRefusal& refusal) {
      EXPECT_GE(refusal.cause().line, 1) << lineCount;
      EXPECT_LE(refusal.cause().line, std::max(lineCount, 1)) << lineCount;
      // A file that is merely cut short has no misread value behind the stop, so the refusal must
      // not carry a second place.
      EXPECT_FALSE(refusal.stop()) << lineCount << " lines: " << refusal.what();
    }
  }
}

// The editor, which ends its run with the refusal, says that the file was
// left as it was; the refusal's own lines never do.
TEST(BadFiles, TheEditorsNoteGoesAlongsideTheRefusal) {
  const ScopedTempDir directory;
  // The two inputs fail in different ways: the first ends after the nodal count of case 1, and the
  // second has an empty heading and a node count beyond single precision.
  for (const std::string& bytes : {SampleUpTo(kCase1NodalCountLine), std::string("\r\n 1E39 \r\n")}) {
    WriteFileBytes("PROVA.QDX", bytes);
    try {
      ReadInputDataFile("PROVA.QDX");
      ADD_FAILURE() << "read";
    } catch (const InputDataRefusal& refusal) {
      // The note is kept apart from the refusal's lines, so a caller that changes nothing on disk
      // can choose whether to show it.
      EXPECT_EQ(refusal.context(), "Lettura del file PROVA.QDX interrotta: il file non è stato modificato.");
      EXPECT_EQ(RefusalText(refusal).find("modificato"), std::string::npos);
    }
  }
}

TEST(BadFiles, MissingFileIsNotFoundAndNotCreated) {
  const ScopedTempDir directory;
  // No line number follows the file name, because no line was read. RefusalOf also compares the
  // directory before and after, so a file created by the attempt would show there too.
  EXPECT_EQ(RefusalOf("MANCA.QDX"), "MANCA.QDX: errore: File non trovato\n");
  EXPECT_FALSE(std::filesystem::exists("MANCA.QDX"));
}

TEST(BadFiles, DirectoryInPlaceOfTheFileCannotBeRead) {
  const ScopedTempDir directory;
  // The name exists but is not an ordinary file, so the refusal must differ from the one for a
  // missing file.
  std::filesystem::create_directory("PROVA.QDX");
  EXPECT_EQ(RefusalOf("PROVA.QDX"), "PROVA.QDX: errore: il file non è un file ordinario: non può essere letto\n");
}

}  // namespace
