// Saving never loses the old file: a save that fails or is cut short leaves
// the old file whole, a save that succeeds keeps its permissions.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "model/safe_save.h"
#include "sample_frames.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "PROVA.QDX";
const std::string kOldBytes = "VECCHIO CONTENUTO\r\n";

int EntryCount(const fs::path& directory) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory)) ++count;
  return count;
}

mode_t ModeOf(const char* fileName) {
  struct stat status {};
  EXPECT_EQ(::stat(fileName, &status), 0);
  return status.st_mode & 07777;
}

std::string SaveFailure(const std::string& fileName, const std::string& bytes) {
  try {
    SafeSave(fileName, bytes);
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(no FatalError)";
}

// A frame of `nodes` nodes, large enough that its save takes a while.
FrameModel LargeFrame(int nodes, const std::string& heading) {
  FrameModel model = SampleFrame();
  model.heading = heading;
  for (int i = 1; i <= nodes; ++i) model.nodes.Append({std::to_string(i) + ".25", "3.50", "0C1", "1200"});
  return model;
}

TEST(SafeSave, ReplacesTheFileAndKeepsItsPermissions) {
  for (const mode_t mode : {0600, 0640, 0604, 0755, 0444}) {
    const ScopedTempDir directory;
    WriteFileBytes(kFileName, kOldBytes);
    ASSERT_EQ(::chmod(kFileName, mode), 0);
    WriteInputDataFile(kFileName, SampleFrame());
    EXPECT_EQ(ReadFileBytes(kFileName), SampleFrameFile());
    EXPECT_EQ(ModeOf(kFileName), mode) << std::oct << mode;
    EXPECT_EQ(EntryCount(directory.path()), 1) << "a temporary file was left behind";
  }
}

TEST(SafeSave, NewFileGetsTheModeOfAnyNewFile) {
  const ScopedTempDir directory;
  const mode_t previous = ::umask(027);
  SafeSave(kFileName, kOldBytes);
  ::umask(previous);
  EXPECT_EQ(ReadFileBytes(kFileName), kOldBytes);
  EXPECT_EQ(ModeOf(kFileName), 0640U);
  EXPECT_EQ(EntryCount(directory.path()), 1);
}

TEST(SafeSave, WritesIntoTheDirectoryOfAPath) {
  const ScopedTempDir directory;
  fs::create_directory("dati");
  WriteFileBytes("dati/PROVA.QDX", kOldBytes);
  SafeSave("dati/PROVA.QDX", "NUOVO\r\n");
  EXPECT_EQ(ReadFileBytes("dati/PROVA.QDX"), "NUOVO\r\n");
  EXPECT_EQ(EntryCount("dati"), 1);
  EXPECT_EQ(EntryCount(directory.path()), 1);
}

// A write that fails halfway (the file size limit stops it after 4 KiB): run in
// a child process, so that the limit binds nothing else.
TEST(SafeSave, WriteFailingHalfwayLeavesTheOldFile) {
  const ScopedTempDir directory;
  WriteFileBytes(kFileName, kOldBytes);
  const std::string largeBytes = InputDataFileBytes(LargeFrame(20000, "NUOVO"));
  int messagePipe[2];
  ASSERT_EQ(::pipe(messagePipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = SaveFailure(kFileName, largeBytes);
    const bool sent = ::write(messagePipe[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(messagePipe[1]);
  std::string message;
  char buffer[512];
  for (ssize_t got; (got = ::read(messagePipe[0], buffer, sizeof buffer)) > 0;) message.append(buffer, got);
  ::close(messagePipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(message,
            "Il file PROVA.QDX non è stato salvato (il file supera la dimensione consentita): "
            "il file su disco è rimasto com'era");
  EXPECT_EQ(ReadFileBytes(kFileName), kOldBytes);
  EXPECT_EQ(EntryCount(directory.path()), 1) << "the temporary file was left behind";
}

TEST(SafeSave, RenameThatFailsLeavesNoTemporaryFile) {
  const ScopedTempDir directory;
  fs::create_directory(kFileName);
  WriteFileBytes("PROVA.QDX/dentro", kOldBytes);
  EXPECT_EQ(SaveFailure(kFileName, "NUOVO\r\n"),
            "Il file PROVA.QDX non è stato salvato (esiste una cartella con lo stesso nome): "
            "il file su disco è rimasto com'era");
  EXPECT_TRUE(fs::is_directory(kFileName));
  EXPECT_EQ(ReadFileBytes("PROVA.QDX/dentro"), kOldBytes);
  EXPECT_EQ(EntryCount(directory.path()), 1);
}

TEST(SafeSave, MissingDirectoryWritesNothing) {
  const ScopedTempDir directory;
  EXPECT_EQ(SaveFailure("manca/PROVA.QDX", "NUOVO\r\n"),
            "Il file manca/PROVA.QDX non è stato salvato (la cartella non esiste): nessun file è stato scritto");
  EXPECT_EQ(EntryCount(directory.path()), 0);
}

// A child saves two large frames in turn, for ever; it is killed while a save
// is under way. Whenever that happens, the file holds one whole frame.
TEST(SafeSave, SaveKilledMidwayLeavesAWholeFile) {
  const ScopedTempDir directory;
  const FrameModel first = LargeFrame(60000, "PRIMO");
  const FrameModel second = LargeFrame(60000, "SECONDO");
  WriteInputDataFile(kFileName, first);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (;;) {
      WriteInputDataFile(kFileName, second);
      WriteInputDataFile(kFileName, first);
    }
  }
  // Wait until a temporary file stands beside the old one: a save is under way.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (EntryCount(directory.path()) < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const bool sawSaveUnderWay = EntryCount(directory.path()) >= 2;
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(sawSaveUnderWay);
  const FrameModel kept = ReadInputDataFile(kFileName);
  EXPECT_TRUE(kept == first || kept == second) << kept.heading;
}

}  // namespace
