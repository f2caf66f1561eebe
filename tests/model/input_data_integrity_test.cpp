// What the reader gives back unchanged and what it refuses: quoted values,
// control bytes, the kinds of line end, files that are not regular files, and
// the lenient reading of a file that ends inside its load cases.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "sample_frames.h"
#include "support/temp_dir.h"

namespace {

FrameModel Parse(const std::string& bytes) { return ParseInputDataFile(bytes, "PROVA.QDX"); }

std::string RefusalOf(const std::string& bytes) {
  try {
    Parse(bytes);
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(no FatalError)";
}

// The refusal of PROVA.QDX at `line`.
std::string RefusedAt(int line, const std::string& words) {
  return "PROVA.QDX:" + std::to_string(line) + ": errore: " + words;
}

// Line numbers (from 0) in SampleFrameLines().
constexpr std::size_t kHeadingLine = 0;
constexpr std::size_t kFirstXLine = 5;
constexpr std::size_t kSecondYLine = 9;
constexpr std::size_t kSpringConstantLine = 11;
constexpr std::size_t kElasticModulusLine = 19;
constexpr std::size_t kSectionValueLine = 21;
constexpr std::size_t kFoundationWidthLine = 35;
constexpr std::size_t kCase1NodalCountLine = 37;

struct QuotingCase {
  const char* name;
  std::size_t line;                     // where the value stands in SampleFrameLines()
  std::function<void(FrameModel&, std::string_view)> set;  // puts a value into its place in the model
  std::string value;
  std::string written;                  // the line the writer gives it
  std::string readBack;                 // what that line reads as
};

void PrintTo(const QuotingCase& c, std::ostream* os) { *os << c.name; }

class QuotingTest : public ::testing::TestWithParam<QuotingCase> {};

// The value is written on its own line in the given form, the file reads back
// as the model it was written from, and written again gives the same bytes.
TEST_P(QuotingTest, WrittenValueReadsBackAsWritten) {
  const QuotingCase& c = GetParam();
  FrameModel model = SampleFrame();
  c.set(model, c.value);
  std::vector<std::string> lines = SampleFrameLines();
  lines.at(c.line) = c.written;
  const std::string bytes = InputDataFileBytes(model);
  EXPECT_EQ(bytes, FileOf(lines));

  const FrameModel again = Parse(bytes);
  FrameModel expected = model;
  c.set(expected, c.readBack);
  EXPECT_EQ(again, expected);
  EXPECT_EQ(InputDataFileBytes(again), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    InputDataIntegrity, QuotingTest,
    ::testing::Values(
        QuotingCase{"HeadingWithComma", kHeadingLine, [](FrameModel& m, std::string_view v) { m.heading = v; },
                    "Telaio, due piani", "\"Telaio, due piani\"", "Telaio, due piani"},
        QuotingCase{"DecimalComma", kFirstXLine, [](FrameModel& m, std::string_view v) { m.nodes[1].x = v; },
                    "1,5", "\"1,5\"", "1,5"},
        QuotingCase{"LeadingBlank", kSecondYLine, [](FrameModel& m, std::string_view v) { m.nodes[2].y = v; },
                    " 3", "\" 3\"", " 3"},
        QuotingCase{"TrailingBlank", kSpringConstantLine,
                    [](FrameModel& m, std::string_view v) { m.nodes[2].restraint.SetSpringConstant(v); }, "1200 ", "\"1200 \"",
                    "1200 "},
        QuotingCase{"LeadingTab", kElasticModulusLine, [](FrameModel& m, std::string_view v) { m.elasticModulus = v; },
                    "\t21000", "\"\t21000\"", "\t21000"},
        QuotingCase{"LineEndInside", kSectionValueLine,
                    [](FrameModel& m, std::string_view v) { m.sections[1].value1 = v; }, ".3\r\n0", "\".3\r\n0\"",
                    ".3\r\n0"},
        // A leading double quote cannot be quoted; the reader drops a leading tab.
        QuotingCase{"LeadingDoubleQuote", kSectionValueLine,
                    [](FrameModel& m, std::string_view v) { m.sections[1].value1 = v; }, "\".30", "\t\".30", "\".30"},
        // Blanks and double quotes inside a value need nothing, also after the heading.
        QuotingCase{"BlankAndQuoteInside", kFoundationWidthLine,
                    [](FrameModel& m, std::string_view v) { m.members[2].kind.SetFoundationWidth(v); }, "0 8\"", "0 8\"",
                    "0 8\""},
        // No form gives back a double quote together with a comma: the quotes
        // are written as apostrophes.
        QuotingCase{"QuoteAndCommaMended", kFoundationWidthLine,
                    [](FrameModel& m, std::string_view v) { m.members[2].kind.SetFoundationWidth(v); }, "0,8 \"",
                    "\"0,8 '\"", "0,8 '"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that quotes its values (the decimal comma, the heading) is written
// back byte for byte.
TEST(InputDataIntegrity, QuotedFileIsWrittenBackUnchanged) {
  std::vector<std::string> lines = SampleFrameLines();
  lines[kHeadingLine] = "\"TELAIO, PIANO 2\"";
  lines[kFirstXLine] = "\"0,5\"";
  lines[kSpringConstantLine] = "\"1200 \"";
  const std::string file = FileOf(lines);
  const FrameModel model = Parse(file);
  EXPECT_EQ(model.heading, "TELAIO, PIANO 2");
  EXPECT_EQ(model.nodes[1].x, "0,5");
  EXPECT_EQ(InputDataFileBytes(model), file);
}

// NUL bytes behind a number (a file cut by a crash) and other control bytes
// refuse the file, naming their line; a tab does not.
TEST(InputDataIntegrity, ControlBytesAreRefusedNamingTheirLine) {
  const struct {
    std::size_t line;
    std::string text;
  } cases[] = {
      {kCase1NodalCountLine, std::string(" 2 \0\0\0", 6)},
      {kHeadingLine, "TELAIO\x01"},
      {kSectionValueLine, ".3\x1b[2J"},
      {kFoundationWidthLine, ".8\x1a"},  // 26 only as the very last byte
      {kFirstXLine, std::string("\0", 1)},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = SampleFrameLines();
    lines.at(c.line) = c.text;
    const int line = static_cast<int>(c.line) + 1;
    EXPECT_EQ(RefusalOf(FileOf(lines)),
              RefusedAt(line, "la riga " + std::to_string(line) +
                                  " contiene un carattere di controllo, che un file di dati non ha"));
  }
  std::vector<std::string> lines = SampleFrameLines();
  lines[kHeadingLine] = "TELAIO\tDI PROVA";
  EXPECT_EQ(Parse(FileOf(lines)).heading, "TELAIO\tDI PROVA");
}

// The bytes are looked at many at a time: a refused byte or a lone CR is
// found at every place of a line, and bytes from 128 up are letters.
TEST(InputDataIntegrity, EveryPlaceOfALineIsLookedAt) {
  const std::string controlWords = "la riga 1 contiene un carattere di controllo, che un file di dati non ha";
  const std::string lineEndWords = "la riga 1 finisce in un altro modo delle precedenti (CR LF o solo LF)";
  for (std::size_t at = 0; at < 40; ++at) {
    for (const char byte : {'\0', '\x01', '\x08', '\x0b', '\x0c', '\x1b', '\x1f'}) {
      std::vector<std::string> lines = SampleFrameLines();
      lines[kHeadingLine] = std::string(48, 'T');
      lines[kHeadingLine][at] = byte;
      EXPECT_EQ(RefusalOf(FileOf(lines)), RefusedAt(1, controlWords)) << "byte " << int{byte} << " at " << at;
    }
    std::vector<std::string> lines = SampleFrameLines();
    lines[kHeadingLine] = std::string(48, 'T');
    lines[kHeadingLine][at] = '\r';
    EXPECT_EQ(RefusalOf(FileOf(lines)), RefusedAt(1, lineEndWords)) << "CR at " << at;
    lines[kHeadingLine] = std::string(48, '\x80');
    lines[kHeadingLine][at] = '\xff';
    EXPECT_EQ(Parse(FileOf(lines)).heading, lines[kHeadingLine]);
  }
}

std::string WithLfOnly(const std::string& crLfFile) {
  std::string lf;
  for (const char c : crLfFile) {
    if (c != '\r') lf += c;
  }
  return lf;
}

// A file written by hand on Unix reads as its CR LF twin and is written back with CR LF.
TEST(InputDataIntegrity, LfOnlyFileReadsAsItsCrLfTwin) {
  std::vector<std::string> lines = SampleFrameLines();
  lines[kFirstXLine] = "\"0,5\"";
  const std::string crLf = FileOf(lines);
  const FrameModel model = Parse(WithLfOnly(crLf));
  EXPECT_EQ(model, Parse(crLf));
  EXPECT_EQ(InputDataFileBytes(model), crLf);
  EXPECT_EQ(Parse(WithLfOnly(crLf) + "\x1a"), model);
}

// Lines ended in more than one way: the first line that ends otherwise than
// the first line of the file is named.
TEST(InputDataIntegrity, MixedLineEndsAreRefusedNamingTheFirstOddLine) {
  const std::string crLf = SampleFrameFile();
  const std::string lf = WithLfOnly(crLf);
  const auto lineStart = [](const std::string& file, std::size_t line, char end) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < line; ++i) position = file.find(end, position) + 1;
    return position;
  };
  // Line 8 of the CR LF file ends in LF alone.
  std::string oneLf = crLf;
  oneLf.erase(lineStart(crLf, 8, '\n') - 2, 1);
  // Line 12 of the LF file ends in CR LF.
  std::string oneCrLf = lf;
  oneCrLf.insert(lineStart(lf, 12, '\n') - 1, "\r");
  // Line 3 ends in CR alone.
  std::string loneCr = crLf;
  loneCr.erase(lineStart(crLf, 3, '\n') - 1, 1);
  // Blank lines at the end are lines too.
  const std::string closingLf = crLf + "\t\n";

  EXPECT_EQ(RefusalOf(oneLf), RefusedAt(8, "la riga 8 finisce in un altro modo delle precedenti (CR LF o solo LF)"));
  EXPECT_EQ(RefusalOf(oneCrLf), RefusedAt(12, "la riga 12 finisce in un altro modo delle precedenti (CR LF o solo LF)"));
  EXPECT_EQ(RefusalOf(loneCr), RefusedAt(3, "la riga 3 finisce in un altro modo delle precedenti (CR LF o solo LF)"));
  EXPECT_EQ(RefusalOf(closingLf), RefusedAt(53, "la riga 53 finisce in un altro modo delle precedenti (CR LF o solo LF)"));
}

// A FIFO without a writer, a device or a directory in place of the file is
// refused at once: the open never waits.
TEST(InputDataIntegrity, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  const ScopedTempDir directory;
  ASSERT_EQ(::mkfifo("FIFO.QDX", 0600), 0);
  std::filesystem::create_directory("CARTELLA.QDX");
  for (const std::string name : {"FIFO.QDX", "CARTELLA.QDX", "/dev/null"}) {
    std::string message = "(no FatalError)";
    try {
      ReadInputDataFile(name);
    } catch (const FatalError& error) {
      message = error.what();
    }
    EXPECT_EQ(message, name + ": errore: il file non è un file ordinario: non può essere letto");
  }
}

// The lenient reading, for the edit: a file that ends inside its load cases
// is read up to its last whole case; anything else reads as strictly.
TEST(InputDataIntegrity, LenientReadingDropsOnlyWhatTheFileEndsInside) {
  const std::vector<std::string> all = SampleFrameLines();
  const auto upTo = [&all](std::size_t lineCount, const std::string& tail = {}) {
    return FileOf(std::vector<std::string>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(lineCount))) +
           tail;
  };
  const std::size_t frameLines = kCase1NodalCountLine;
  const std::size_t case2Line = 50;
  const struct {
    const char* name;
    std::string file;
    LoadCaseEnd end;
    int cases;
  } cases[] = {
      {"whole file", SampleFrameFile(), LoadCaseEnd::complete, 2},
      {"frame part only", upTo(frameLines), LoadCaseEnd::noLoadCase, 0},
      {"frame part and blank lines", upTo(frameLines, "\r\n  \r\n"), LoadCaseEnd::noLoadCase, 0},
      {"first case cut inside a load", upTo(frameLines + 5), LoadCaseEnd::noLoadCase, 0},
      {"first case cut inside a line", upTo(frameLines + 5, " 1"), LoadCaseEnd::noLoadCase, 0},
      {"second case cut after its first count", upTo(case2Line + 1), LoadCaseEnd::lastCaseDropped, 1},
  };
  for (const auto& c : cases) {
    const LenientInputData read = ParseInputDataFileLeniently(c.file, "PROVA.QDX");
    EXPECT_EQ(read.loadCaseEnd, c.end) << c.name;
    EXPECT_EQ(read.model.loadCaseCount(), c.cases) << c.name;
    if (c.end == LoadCaseEnd::complete) {
      EXPECT_EQ(read.model, SampleFrame()) << c.name;
    } else {
      EXPECT_EQ(read.model.nodes, SampleFrame().nodes) << c.name;
      EXPECT_NE(RefusalOf(c.file), "(no FatalError)") << c.name << ": the strict reading must refuse it";
    }
  }
  // Cut inside the frame part, or inside its last value: refused as strictly.
  for (const std::string& cut : {upTo(frameLines - 1), upTo(frameLines - 1, "3"), upTo(10)}) {
    EXPECT_THROW(ParseInputDataFileLeniently(cut, "PROVA.QDX"), FatalError);
  }
  // Damage inside the last case is not an early end.
  EXPECT_THROW(ParseInputDataFileLeniently(upTo(case2Line, "-1 \r\n"), "PROVA.QDX"), FatalError);
}

}  // namespace
