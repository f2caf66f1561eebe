// The large tables read on several threads give exactly what reading them in
// order gives, for every input: the model, the line of every value, the comma
// lines, a lenient read's end, and every refusal with its lines and words.
// Each input is read both ways by the reader's own setting (no timing), with
// several thread counts and sample sizes, so that runs start where the layout
// guesses right and where it guesses wrong.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame_families.h"
#include "model/input_data_file.h"
#include "model/table_threads.h"
#include "model/value_lines.h"
#include "support/lines_text.h"
#include "sample_frames.h"
#include "support/temp_dir.h"

namespace {

// Where two texts first differ, with a little of each around it; empty when
// they are the same (a whole frame's lines are too long to be shown).
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  const auto at = static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())), b.begin()).first - a.begin());
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "at " + std::to_string(at) + ": \"" + a.substr(from, 80) + "\" against \"" + b.substr(from, 80) + "\"";
}

// What one reading of `bytes` gives, strict (with its lines) and lenient.
struct Reading {
  std::string strictRefusal;
  FrameModel strict;
  std::string lines;
  std::string lenientRefusal;
  LenientInputData lenient;
};

Reading ReadBothWays(const std::string& bytes, const TableThreads& setting) {
  Reading reading;
  try {
    FrameLines lines;
    reading.strict = ParseInputDataFile(bytes, "TELAIO.QDX", &lines, setting);
    reading.lines = LinesText(lines);
  } catch (const InputDataRefusal& refusal) {
    reading.strictRefusal = RefusalText(refusal);
  }
  try {
    reading.lenient = ParseInputDataFileLeniently(bytes, "TELAIO.QDX", setting);
  } catch (const InputDataRefusal& refusal) {
    reading.lenientRefusal = RefusalText(refusal);
  }
  return reading;
}

// Reads `bytes` in order and on threads, with several thread counts and
// samples, and expects the same every time; gives the parts of tables taken
// from the threads, over all the settings.
int ExpectSameAsInOrder(const std::string& bytes, const std::string& name) {
  const Reading inOrder = ReadBothWays(bytes, TableThreads{.threads = 1});
  int partsTaken = 0;
  for (const int threads : {2, 3, 4}) {
    for (const int sample : {1, 3, 50, 1024}) {
      SCOPED_TRACE(name + ", " + std::to_string(threads) + " threads, sample " + std::to_string(sample));
      const Reading onThreads =
          ReadBothWays(bytes, TableThreads{.threads = threads, .sampleRecords = sample, .partsTaken = &partsTaken});
      EXPECT_EQ(onThreads.strictRefusal, inOrder.strictRefusal);
      EXPECT_TRUE(onThreads.strict == inOrder.strict);
      EXPECT_EQ(FirstDifference(onThreads.lines, inOrder.lines), "");
      EXPECT_EQ(onThreads.lenientRefusal, inOrder.lenientRefusal);
      EXPECT_TRUE(onThreads.lenient.model == inOrder.lenient.model);
      EXPECT_EQ(onThreads.lenient.loadCaseEnd, inOrder.lenient.loadCaseEnd);
    }
  }
  return partsTaken;
}

std::string FamilyBytes(const std::string& name) {
  for (const FrameFamily& family : FrameFamilies()) {
    if (family.name == name) return InputDataFileBytes(family.make(1));
  }
  ADD_FAILURE() << "no family " << name;
  return {};
}

// The n-th occurrence of `text` in `bytes` after `from`.
std::size_t Nth(const std::string& bytes, const std::string& text, int n, std::size_t from = 0) {
  std::size_t at = from;
  for (int i = 0; i < n && at != std::string::npos; ++i) at = bytes.find(text, i == 0 ? at : at + 1);
  return at;
}

TEST(ParallelReading, TheFamiliesOfLargeFramesReadAsInOrderAndTheirRunsAreTaken) {
  for (const char* family : {"tall grid", "square grid", "benchmark frame", "random frame"}) {
    const std::string bytes = FamilyBytes(family);
    EXPECT_GT(ExpectSameAsInOrder(bytes, family), 0) << family << ": no run was taken";
    // Read as the program reads a file, the tables large enough are read on
    // threads where the process may use more than one core.
    int partsTaken = 0;
    FrameLines lines;
    FrameLines linesInOrder;
    EXPECT_TRUE(ParseInputDataFile(bytes, "TELAIO.QDX", &lines, TableThreads{.partsTaken = &partsTaken}) ==
                ParseInputDataFile(bytes, "TELAIO.QDX", &linesInOrder, TableThreads{.threads = 1}));
    EXPECT_EQ(FirstDifference(LinesText(lines), LinesText(linesInOrder)), "");
  }
}

// A frame of some thousand records of every table, written as the writer does.
std::string MediumFrameBytes() {
  FrameModel model = SampleFrame();
  for (int i = 4; i <= 3000; ++i) {
    model.nodes.Append({std::to_string(i % 31) + ".5", std::to_string(i / 31), i % 10 == 0 ? "1C1" : "011",
                        i % 10 == 0 ? "1250" : ""});
    const bool winkler = i % 25 == 0;
    model.members.Append({std::to_string(i), std::to_string(i - 1), winkler ? "W" : "T", "2", winkler ? ".8" : "",
                          winkler ? "3" : ""});
    model.loadCases[1].nodalLoads.Append({static_cast<float>(i), 1.5F, -2, 0});
    model.loadCases[1].memberLoads.Append({static_cast<float>(i), 0, -9.5F});
  }
  model.maxNodalLoads = model.loadCases[1].nodalLoads.count();
  model.maxMemberLoads = model.loadCases[1].memberLoads.count();
  return InputDataFileBytes(model);
}

struct Change {
  std::string name;
  std::string (*apply)(std::string bytes);
};

// Where a table's records stand in MediumFrameBytes(): `part` (0 to 1) of
// the way through the members.
std::size_t MemberAt(const std::string& bytes, double part) {
  const std::size_t first = bytes.find("\r\n4\r\n3\r\nT\r\n");
  const std::size_t last = bytes.find("\r\n3000\r\n2999\r\n");
  return bytes.find("\r\nT\r\n", first + static_cast<std::size_t>(part * static_cast<double>(last - first))) + 2;
}

std::string SetMemberType(std::string bytes, double part, const std::string& type) {
  return bytes.replace(MemberAt(bytes, part), 1, type);
}

std::string LfOnly(std::string bytes) {
  std::string converted;
  for (const char c : bytes) {
    if (c != '\r') converted += c;
  }
  return converted;
}

const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"as written", [](std::string bytes) { return bytes; }},
      {"LF line ends", [](std::string bytes) { return LfOnly(bytes); }},
      {"cut short in the members", [](std::string bytes) { return bytes.substr(0, MemberAt(bytes, 0.6)); }},
      {"cut short inside a load's value",
       [](std::string bytes) { return bytes.substr(0, bytes.rfind("\r\n", bytes.size() * 9 / 10) + 4); }},
      {"cut short at a line end", [](std::string bytes) { return bytes.substr(0, bytes.rfind("\r\n", bytes.size() / 2) + 2); }},
      {"a suspect type in the first run", [](std::string bytes) { return SetMemberType(bytes, 0.05, "t"); }},
      {"a suspect type in a middle run", [](std::string bytes) { return SetMemberType(bytes, 0.5, "x"); }},
      {"a suspect type in the last run", [](std::string bytes) { return SetMemberType(bytes, 0.97, "t"); }},
      {"a type that sends the counts astray", [](std::string bytes) { return SetMemberType(bytes, 0.5, "W"); }},
      {"a comma between two values", [](std::string bytes) { return bytes.replace(MemberAt(bytes, 0.4) - 2, 2, ","); }},
      {"a decimal comma that splits a value",
       [](std::string bytes) { return bytes.replace(Nth(bytes, ".5\r\n", 1500), 1, ","); }},
      {"a quoted value with a comma and a line end",
       [](std::string bytes) { return bytes.replace(MemberAt(bytes, 0.3), 1, "\"T,\r\nT\""); }},
      {"a long value", [](std::string bytes) { return bytes.replace(Nth(bytes, "\r\n2\r\n", 700), 5, "\r\n2.00000000\r\n"); }},
      {"a number too large in the first load run",
       [](std::string bytes) { return bytes.replace(Nth(bytes, " 1.5 ", 100), 5, " 1e99 "); }},
      {"a number too large in the last load run",
       [](std::string bytes) { return bytes.replace(Nth(bytes, "-9.5 ", 2900), 5, "1e99 "); }},
      {"one node fewer than the file holds",
       [](std::string bytes) { return bytes.replace(bytes.find(" 3000 "), 6, " 2999 "); }},
      {"one member more than the file holds",
       [](std::string bytes) { return bytes.replace(bytes.find(" 2999 "), 6, " 3000 "); }},
      {"one member fewer than the file holds",
       [](std::string bytes) { return bytes.replace(bytes.find(" 2999 "), 6, " 2998 "); }},
      {"one member load fewer than the file holds",
       [](std::string bytes) { return bytes.replace(bytes.rfind(" 2999 \r\n 2998 "), 14, " 2999 \r\n 2997 "); }},
      {"two members on one line",
       [](std::string bytes) {
         const std::size_t at = MemberAt(bytes, 0.5) + 1;  // behind a type T
         const std::size_t next = bytes.find("\r\n", at + 2);
         return bytes.replace(next, 2, ",");  // the section and the next member's first node on one line
       }},
  };
  return changes;
}

TEST(ParallelReading, EveryChangedFileReadsAndIsRefusedAsInOrder) {
  const std::string bytes = MediumFrameBytes();
  for (const Change& change : Changes()) {
    const std::string changed = change.apply(bytes);
    EXPECT_GT(ExpectSameAsInOrder(changed, change.name), 0) << change.name << ": no run was taken";
  }
}

// The same frame in random layouts: values joined by a line end, by a comma or
// (numbers) by blanks, runs of blank lines, and a record now and then spread
// over several lines or sharing one.
std::string RandomLayout(const std::string& bytes, std::mt19937& random) {
  std::string laidOut;
  std::uniform_int_distribution<int> pick(0, 99);
  for (std::size_t begin = 0; begin < bytes.size();) {
    const std::size_t end = std::min(bytes.find("\r\n", begin), bytes.size());
    const std::string_view line(bytes.data() + begin, end - begin);
    laidOut.append(line);
    begin = end + 2;
    if (begin > bytes.size()) break;
    const int choice = pick(random);
    const bool number = !line.empty() && line.front() == ' ';
    if (choice < 3) {
      laidOut += ',';
    } else if (choice < 5 && number) {
      laidOut += "  ";
    } else if (choice < 6) {
      laidOut += "\r\n\r\n";
    } else {
      laidOut += "\r\n";
    }
  }
  return laidOut;
}

TEST(ParallelReading, RandomLayoutsOfOneFrameReadAsInOrder) {
  const std::string bytes = MediumFrameBytes();
  std::mt19937 random(19);  // the same layouts every run
  for (int layout = 0; layout < 12; ++layout) {
    ExpectSameAsInOrder(RandomLayout(bytes, random), "layout " + std::to_string(layout));
  }
}

// A file read from disk gives back the pages behind each run as it goes; where
// the layout changes inside a table of numbers, the runs after the change read
// on (every value is a number) but are not taken, and the reading in order
// must go through pages they gave back: the file is read again whole, and
// reads as in order all the same.
TEST(ParallelReading, AFileWhoseRunsAreNotTakenAfterTheyGaveBackTheirBytesReadsAsInOrder) {
  const ScopedTempDir directory;
  for (const FrameFamily& family : FrameFamilies()) {
    if (family.name != "tall grid") continue;
    std::string bytes = InputDataFileBytes(family.make(4));
    // Two values of a load on one line early in the first table of member
    // loads (45 % of the way through the file): every later load of that
    // table one line earlier.
    const std::size_t joined = bytes.find("\r\n 0 \r\n", bytes.size() * 45 / 100);
    bytes.replace(joined, 2, " ");
    WriteFileBytes("ALTA.QDX", bytes);
    FrameLines lines;
    FrameLines linesInOrder;
    const FrameModel read = ReadInputDataFile("ALTA.QDX", &lines);
    EXPECT_TRUE(read == ParseInputDataFile(bytes, "ALTA.QDX", &linesInOrder, TableThreads{.threads = 1}));
    EXPECT_EQ(FirstDifference(LinesText(lines), LinesText(linesInOrder)), "");
    EXPECT_TRUE(ReadInputDataFile("ALTA.QDX") == read);
  }
}

}  // namespace
