// The file made on several threads: the same bytes as on one, handed to the
// sink on the caller's thread in order, and a failure on any thread stops
// the others and reaches the caller with nothing left running.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "frame_families.h"
#include "model/input_data_file.h"
#include "model/input_data_stretches.h"
#include "model/input_data_writer.h"
#include "model/ordered_pieces.h"
#include "model/rescue_copy.h"
#include "sample_frames.h"
#include "support/process_status.h"

namespace {

constexpr std::size_t kRun = std::size_t{1} << 18;

// The threads this process runs now.
long RunningThreads() { return ProcessStatusNumber("Threads:"); }

// The threads of this process once those that were joined are gone: a joined
// thread may still be counted for a moment while the system takes it down,
// and a thread still running is counted for good.
long ThreadsLeftAfterJoins(long expected) {
  long threads = RunningThreads();
  for (int look = 0; look < 200 && threads > expected; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    threads = RunningThreads();
  }
  return threads;
}

// What the sink was given, checked as it comes: always on the caller's
// thread, never two calls at once.
struct SeenPieces {
  std::vector<std::string> pieces;
  std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> inside{false};
  bool wrongThread = false;
  bool overlapped = false;

  ByteSink Sink() {
    return [this](std::string_view piece) {
      if (inside.exchange(true)) overlapped = true;
      if (std::this_thread::get_id() != caller) wrongThread = true;
      pieces.emplace_back(piece);
      inside = false;
    };
  }
  std::string Joined() const {
    std::string bytes;
    for (const std::string& piece : pieces) bytes += piece;
    return bytes;
  }
  std::size_t Longest() const {
    std::size_t longest = 0;
    for (const std::string& piece : pieces) longest = std::max(longest, piece.size());
    return longest;
  }
};

struct PieceFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string OneThreadBytes(const FrameModel& model) {
  SeenPieces seen;
  WriteInputDataBytes(model, seen.Sink(), WritingPlan{1, 0});
  return seen.Joined();
}

FrameModel WithoutCrossbeamsAndMembers() {
  FrameModel model = SampleFrame();
  model.crossbeams.Clear();
  model.members.Clear();
  return model;
}

// Nodes whose values are far longer than a run, and values that are written
// quoted, behind a tab or mended, among plain ones.
FrameModel LongAndUnusualValues() {
  FrameModel model = SampleFrame();
  for (int i = 1; i <= 3000; ++i) model.nodes.Append({std::to_string(i), "2.5", "0C1", "1200"});
  model.nodes[1500].x = std::string(3 * kRun, '7');
  model.nodes[1600].y = "1,5";
  model.nodes[1700].restraint.SetCode("\"quoted\" value");
  model.nodes[1800].restraint.SetSpringConstant("\"half, and\r alone\" and a long tail");
  model.nodes[2000].x = std::string(kRun / 2, '3');
  return model;
}

struct Case {
  const char* name;
  FrameModel model;
};

std::vector<Case> Frames() {
  std::vector<Case> cases;
  for (const FrameFamily& family : FrameFamilies()) cases.push_back({family.name.c_str(), family.make(4)});
  cases.push_back({"tables smaller than a run, loads in two cases", SampleFrame()});
  cases.push_back({"empty tables", WithoutCrossbeamsAndMembers()});
  cases.push_back({"no records at all", FrameModel{}});
  cases.push_back({"values longer than a run", LongAndUnusualValues()});
  return cases;
}

TEST(ParallelWriting, GivesTheBytesOfOneThreadInOrderOnTheCallersThread) {
  const WritingPlan plans[] = {{2, kRun}, {4, kRun}, {3, 4096}};
  for (const Case& frame : Frames()) {
    const std::string expected = OneThreadBytes(frame.model);
    for (const WritingPlan& plan : plans) {
      SeenPieces seen;
      WriteInputDataBytes(frame.model, seen.Sink(), plan);
      EXPECT_TRUE(seen.Joined() == expected) << frame.name << " on " << plan.threads << " threads";
      EXPECT_FALSE(seen.wrongThread) << frame.name;
      EXPECT_FALSE(seen.overlapped) << frame.name;
    }
  }
}

TEST(ParallelWriting, TheUsualWriteGivesTheSameBytes) {
  for (const Case& frame : Frames()) {
    SeenPieces seen;
    WriteInputDataBytes(frame.model, seen.Sink());
    EXPECT_TRUE(seen.Joined() == OneThreadBytes(frame.model)) << frame.name;
    EXPECT_EQ(InputDataFileBytes(frame.model), seen.Joined()) << frame.name;
  }
}

// The form kept of a frame as read, made on threads for a large frame, is
// that of the bytes its file is written with.
TEST(ParallelWriting, TheFormOfAFrameIsThatOfItsBytes) {
  for (const Case& frame : Frames()) {
    BytesFormMaker bytes;
    bytes.Add(OneThreadBytes(frame.model));
    EXPECT_TRUE(WrittenForm::Of(frame.model) == WrittenForm{bytes.Form()}) << frame.name;
  }
}

// No piece holds more than a run, so the file is never held whole; and the
// small tables (the loads of many cases) go together, not a piece each.
TEST(ParallelWriting, PiecesAreRunsOfTheTablesFilledUpWithSmallTables) {
  for (const FrameFamily& family : FrameFamilies()) {
    const FrameModel model = family.make(4);
    SeenPieces seen;
    WriteInputDataBytes(model, seen.Sink(), WritingPlan{4, kRun});
    EXPECT_GT(seen.pieces.size(), 8U) << family.name;
    EXPECT_LE(seen.Longest(), kRun) << family.name;
    EXPECT_LE(seen.pieces.size(), 2 * ExpectedFileSize(model) / kRun + 2) << family.name;
  }
}

// A write to the file that fails part way through a large frame.
TEST(ParallelWriting, ASinkThatFailsEndsTheWriteWithItsFailureAndNoThreadLeft) {
  const FrameModel model = TallGrid(4);
  const long threadsBefore = RunningThreads();
  std::string written;
  const ByteSink failing = [&written](std::string_view piece) {
    if (written.size() > 3 * kRun) throw PieceFailure("disco pieno");
    written += piece;
  };
  EXPECT_THROW(WriteInputDataBytes(model, failing, WritingPlan{4, kRun}), PieceFailure);
  EXPECT_EQ(ThreadsLeftAfterJoins(threadsBefore), threadsBefore);
  EXPECT_EQ(written, OneThreadBytes(model).substr(0, written.size()));
}

constexpr std::size_t kPieces = 20000;

void PutText(OutputBuffer& bytes, const std::string& text) {
  char* out = bytes.Room(text.size());
  bytes.SetEnd(std::copy(text.begin(), text.end(), out));
}

// Piece i is its number and a line end.
void MakeNumbered(std::size_t index, OutputBuffer& bytes) { PutText(bytes, std::to_string(index) + "\n"); }

std::vector<std::string> NumberedPieces(std::size_t count) {
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < count; ++i) pieces.push_back(std::to_string(i) + "\n");
  return pieces;
}

TEST(PiecesInOrder, ASinkThatThrowsStopsTheMakersAndTheCallerGetsItsFailure) {
  const long threadsBefore = RunningThreads();
  std::atomic<std::size_t> made{0};
  const PieceMaker make = [&made](std::size_t index, OutputBuffer& bytes) {
    ++made;
    MakeNumbered(index, bytes);
  };
  SeenPieces seen;
  const ByteSink record = seen.Sink();
  const ByteSink failing = [&](std::string_view piece) {
    if (seen.pieces.size() == 100) throw PieceFailure("disco pieno");
    record(piece);
  };
  EXPECT_THROW(MakePiecesInOrder(kPieces, make, failing, {4, 64}), PieceFailure);
  EXPECT_EQ(ThreadsLeftAfterJoins(threadsBefore), threadsBefore);
  EXPECT_EQ(seen.pieces, NumberedPieces(100));
  EXPECT_LT(made.load(), 200U);  // a few buffers a thread beyond the failure, never the rest
}

TEST(PiecesInOrder, AMakerThatThrowsOnAnyThreadStopsTheOthers) {
  const long threadsBefore = RunningThreads();
  for (const std::size_t failing : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{500}}) {
    std::atomic<std::size_t> made{0};
    const PieceMaker make = [&](std::size_t index, OutputBuffer& bytes) {
      ++made;
      if (index == failing) throw PieceFailure("memoria");
      MakeNumbered(index, bytes);
    };
    SeenPieces seen;
    EXPECT_THROW(MakePiecesInOrder(kPieces, make, seen.Sink(), {4, 64}), PieceFailure) << failing;
    EXPECT_EQ(ThreadsLeftAfterJoins(threadsBefore), threadsBefore) << failing;
    const std::vector<std::string> before = NumberedPieces(failing);
    ASSERT_LE(seen.pieces.size(), before.size()) << failing;
    EXPECT_TRUE(std::equal(seen.pieces.begin(), seen.pieces.end(), before.begin())) << failing;
    EXPECT_LT(made.load(), failing + 100) << failing;
    EXPECT_FALSE(seen.wrongThread || seen.overlapped) << failing;
  }
}

TEST(PiecesInOrder, EveryPieceComesOnceInOrderOnAnyNumberOfThreads) {
  for (const int threads : {1, 2, 3, 4, 8}) {
    SeenPieces seen;
    MakePiecesInOrder(kPieces, MakeNumbered, seen.Sink(), {threads, 16});
    EXPECT_EQ(seen.pieces, NumberedPieces(kPieces)) << threads;
    EXPECT_FALSE(seen.wrongThread || seen.overlapped) << threads;
  }
}

}  // namespace
