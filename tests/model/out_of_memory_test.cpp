// Memory that runs out: the save writes the file in pieces and needs no second
// copy of it, the rescue copy can still be written, a save in place that runs
// out is undone, and a failed allocation comes out as the program's message.
// This test program replaces operator new: once armed, every allocation of a
// block from a size on fails, as a large one does in a full address space.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "model/bytes_form.h"
#include "model/input_data_file.h"
#include "model/input_data_writer.h"
#include "model/out_of_memory.h"
#include "model/rescue_copy.h"
#include "model/safe_save.h"
#include "sample_frames.h"
#include "support/temp_dir.h"

namespace {

std::size_t refusedFrom = std::numeric_limits<std::size_t>::max();

// Allocations of `size` bytes or more fail while it lives.
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t size) { refusedFrom = size; }
  ~AllocationLimit() { refusedFrom = std::numeric_limits<std::size_t>::max(); }
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace

void* operator new(std::size_t size) {
  if (size >= refusedFrom) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// Kept out of line, so that the compiler does not see the free of a block
// from operator new (a correct pair here, as both are replaced).
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "PROVA.QDX";
constexpr std::size_t kLimit = std::size_t{1} << 19;  // far below the file's size

// A frame whose file is about 4 MB.
FrameModel LargeFrame(const std::string& heading) {
  FrameModel model = SampleFrame();
  model.heading = heading;
  for (int i = 1; i <= 150000; ++i) model.nodes.Append({std::to_string(i) + ".25", "3.50", "0C1", "1200"});
  return model;
}

TEST(OutOfMemory, TheLimitRefusesAWholeCopyOfTheFile) {
  const FrameModel model = LargeFrame("TELAIO GRANDE");
  ASSERT_GT(InputDataFileBytes(model).size(), 4 * kLimit);
  const AllocationLimit limit(kLimit);
  EXPECT_THROW(InputDataFileBytes(model), std::bad_alloc);
}

TEST(OutOfMemory, TheSaveWritesTheFileInPiecesWithoutASecondCopy) {
  const ScopedTempDir directory;
  const FrameModel model = LargeFrame("TELAIO GRANDE");
  const std::string expected = InputDataFileBytes(model);
  WriteFileBytes(kFileName, "VECCHIO\r\n");
  {
    const AllocationLimit limit(kLimit);
    WriteInputDataFile(kFileName, model, IdentityOf(kFileName));
  }
  EXPECT_EQ(ReadFileBytes(kFileName), expected);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST(OutOfMemory, TheRescueCopyIsWrittenAndComparedInPieces) {
  const ScopedTempDir directory;
  const FrameModel original = LargeFrame("TELAIO GRANDE");
  const FrameModel edited = LargeFrame("TELAIO GRANDE MODIFICATO");
  const std::string expected = InputDataFileBytes(edited);
  FrameModel sameFile = original;
  sameFile.maxNodalLoads += 1;  // a change the file cannot hold
  std::string note;
  std::string unchanged;
  {
    const AllocationLimit limit(kLimit);
    note = RescueEdit(kFileName, edited, original);
    unchanged = RescueEdit(kFileName, sameFile, original);
  }
  EXPECT_EQ(note, "Le modifiche sono state salvate nel file di riserva PROVA.QDX.save");
  EXPECT_EQ(ReadFileBytes("PROVA.QDX.save"), expected);
  EXPECT_EQ(unchanged, "Nessun dato era stato cambiato: nessuna modifica è andata persa");
  EXPECT_FALSE(fs::exists("PROVA.QDX.save1"));
}

// A frame large enough for several threads, whose buffers do not fit under
// the limit: the file is made on one thread, as it would have been.
TEST(OutOfMemory, ALargeFrameIsWrittenOnOneThreadWhenTheBuffersOfSeveralDoNotFit) {
  FrameModel model = LargeFrame("TELAIO GRANDE");
  for (int i = 1; i <= 150000; ++i) model.members.Append({"1", "2", "W", "1", ".80", "3"});
  BytesFormMaker expected;
  expected.Add(InputDataFileBytes(model));
  ASSERT_GT(WritingPlanFor(model).runBytes, kLimit);
  BytesFormMaker written;
  {
    const AllocationLimit limit(kLimit);
    WriteInputDataBytes(model, [&written](std::string_view piece) { written.Add(piece); }, {4, std::size_t{1} << 20});
  }
  EXPECT_EQ(written.Form(), expected.Form());
}

// A save whose content runs out of memory halfway leaves the old file, by
// rename as in place (a hard link), and no copy or temporary file.
TEST(OutOfMemory, ASaveThatRunsOutHalfwayLeavesTheOldFile) {
  for (const bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "in place" : "by rename");
    const ScopedTempDir directory;
    WriteFileBytes(kFileName, "VECCHIO CONTENUTO DEL FILE\r\n");
    if (hardLinked) fs::create_hard_link(kFileName, "ALTRO");
    const FileContent runsOut = [](const ByteSink& sink) {
      sink("NUOVO CONTENUTO, PRIMA PARTE\r\n");
      throw std::bad_alloc();
    };
    try {
      SafeSave(kFileName, runsOut);
      ADD_FAILURE() << "no SaveFailure";
    } catch (const SaveFailure& failure) {
      EXPECT_STREQ(failure.what(),
                   "Il file PROVA.QDX non è stato salvato (memoria insufficiente): il file su disco è rimasto com'era");
    }
    EXPECT_EQ(ReadFileBytes(kFileName), "VECCHIO CONTENUTO DEL FILE\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), hardLinked ? 2 : 1);
  }
}

TEST(OutOfMemory, AFailedAllocationIsTheProgramsFatalError) {
  const AllocationLimit limit(kLimit);
  try {
    RunReportingMemoryShortage([] { std::vector<char> block(2 * kLimit); });
    ADD_FAILURE() << "no FatalError";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), kOutOfMemory);
  }
}

}  // namespace
