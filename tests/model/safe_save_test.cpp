// Saving never loses the old file: a save that fails or is cut short leaves
// the old file whole, a save that succeeds keeps its permissions, its owner,
// its links and its folder as they were, and leaves no temporary file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "model/interrupted_save.h"
#include "model/safe_save.h"
#include "sample_frames.h"
#include "support/child_process.h"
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

// The names in a folder, sorted, one a line.
std::string NamesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += name + "\n";
  return joined;
}

struct stat StatusOf(const fs::path& fileName) {
  struct stat status {};
  EXPECT_EQ(::stat(fileName.c_str(), &status), 0) << fileName;
  return status;
}

mode_t ModeOf(const char* fileName) { return StatusOf(fileName).st_mode & 07777; }

std::string SaveFailure(const std::string& fileName, const std::string& bytes,
                        const std::optional<FileIdentity>& asRead = std::nullopt) {
  try {
    SafeSave(fileName, bytes, asRead);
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

// The set-user-id, set-group-id and sticky bits are part of the mode kept.
TEST(SafeSave, KeepsTheSetIdAndStickyBits) {
  for (const mode_t mode : {04755, 02750, 01644, 07775}) {
    const ScopedTempDir directory;
    WriteFileBytes(kFileName, kOldBytes);
    ASSERT_EQ(::chmod(kFileName, mode), 0);
    ASSERT_EQ(ModeOf(kFileName), mode) << std::oct << mode;
    SafeSave(kFileName, "NUOVO\r\n");
    EXPECT_EQ(ReadFileBytes(kFileName), "NUOVO\r\n");
    EXPECT_EQ(ModeOf(kFileName), mode) << std::oct << mode;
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
// a child process, so that the limit binds nothing else. A plain file is saved
// by a rename, a hard-linked one in place and then restored from its copy.
TEST(SafeSave, WriteFailingHalfwayLeavesTheOldFile) {
  const std::string largeBytes = InputDataFileBytes(LargeFrame(20000, "NUOVO"));
  for (const bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "hard link" : "plain file");
    const ScopedTempDir directory;
    WriteFileBytes(kFileName, kOldBytes);
    if (hardLinked) fs::create_hard_link(kFileName, "ALTRO.QDX");
    const ChildOutcome outcome = RunInChild([&] {
      ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG, as in the program
      const rlimit limit{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      return SaveFailure(kFileName, largeBytes);
    });
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0);
    EXPECT_EQ(outcome.text,
              "Il file PROVA.QDX non è stato salvato (il file supera la dimensione consentita): "
              "il file su disco è rimasto com'era");
    EXPECT_EQ(ReadFileBytes(kFileName), kOldBytes);
    if (hardLinked) {
      EXPECT_EQ(ReadFileBytes("ALTRO.QDX"), kOldBytes);
    }
    EXPECT_EQ(EntryCount(directory.path()), hardLinked ? 2 : 1) << "a temporary file or the copy was left behind";
  }
}

// A file written in place is touched only once its old content is safe in a
// copy: when even the copy cannot be made (here the old content is itself over
// the size limit), the file stays as it was and no part of the copy is left.
TEST(SafeSave, InPlaceSaveWithoutACopyOfTheOldContentTouchesNothing) {
  const ScopedTempDir directory;
  const std::string oldBytes = InputDataFileBytes(LargeFrame(2000, "VECCHIO"));
  WriteFileBytes(kFileName, oldBytes);
  fs::create_hard_link(kFileName, "ALTRO.QDX");
  fs::create_directory("casa");
  const std::string home = fs::absolute("casa").string();
  const ChildOutcome outcome = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("TMPDIR", home.c_str(), 1);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return SaveFailure(kFileName, "NUOVO\r\n");
  });
  EXPECT_EQ(outcome.text,
            "Il file PROVA.QDX non è stato salvato (non è stato possibile copiare il suo contenuto di prima: "
            "il file supera la dimensione consentita): il file su disco è rimasto com'era");
  EXPECT_EQ(ReadFileBytes(kFileName), oldBytes);
  EXPECT_EQ(NamesIn(directory.path()), "ALTRO.QDX\nPROVA.QDX\ncasa\n");
  EXPECT_EQ(NamesIn("casa"), "");
}

// The limit's signal left at its default action kills the save in the middle
// of its write, as SIGKILL would: the unnamed new file vanishes with the process.
TEST(SafeSave, SaveKilledWhileWritingLeavesNoTemporaryFile) {
  const ScopedTempDir directory;
  WriteFileBytes(kFileName, kOldBytes);
  const std::string largeBytes = InputDataFileBytes(LargeFrame(20000, "NUOVO"));
  const ChildOutcome outcome = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return SaveFailure(kFileName, largeBytes);
  });
  ASSERT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGXFSZ) << outcome.text;
  EXPECT_EQ(ReadFileBytes(kFileName), kOldBytes);
  EXPECT_EQ(NamesIn(directory.path()), "PROVA.QDX\n");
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

// A child saves two large frames in turn, for ever; it is killed at moments
// spread over its saves. Whenever that happens, the file holds one whole frame.
TEST(SafeSave, SaveKilledMidwayLeavesAWholeFile) {
  const ScopedTempDir directory;
  const FrameModel first = LargeFrame(60000, "PRIMO");
  const FrameModel second = LargeFrame(60000, "SECONDO");
  WriteInputDataFile(kFileName, first);
  for (int round = 0; round < 8; ++round) {
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(started[0]);
      for (bool told = false;; told = true) {
        WriteInputDataFile(kFileName, second);
        if (!told) (void)!::write(started[1], "s", 1);  // one whole save is behind it
        WriteInputDataFile(kFileName, first);
      }
    }
    ::close(started[1]);
    char byte = 0;
    ASSERT_EQ(::read(started[0], &byte, 1), 1);
    ::close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(700 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const FrameModel kept = ReadInputDataFile(kFileName);
    EXPECT_TRUE(kept == first || kept == second) << kept.heading;
  }
  // A named temporary file can only stand between its naming and its rename;
  // the next save removes such a leftover of a writer that is gone.
  WriteInputDataFile(kFileName, first);
  EXPECT_EQ(NamesIn(directory.path()), "PROVA.QDX\n");
}

// Links stay what they are: a symbolic link is followed and stays a link, a
// hard link is written in place so that every name sees the new bytes.
struct LinkCase {
  const char* name;
  std::function<void()> make;  // makes kFileName and `other`, two names of the same data
  const char* other;
  bool symbolic;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTest, BothNamesSeeTheNewBytesAndTheLinkStays) {
  const ScopedTempDir directory;
  fs::create_directory("dati");
  GetParam().make();
  const std::string namesBefore = NamesIn(directory.path()) + NamesIn("dati");
  const std::string linkTextBefore = GetParam().symbolic ? fs::read_symlink(kFileName).string() : "";
  const ino_t dataInode = StatusOf(GetParam().other).st_ino;

  SafeSave(kFileName, "NUOVO\r\n");

  EXPECT_EQ(ReadFileBytes(kFileName), "NUOVO\r\n");
  EXPECT_EQ(ReadFileBytes(GetParam().other), "NUOVO\r\n");
  EXPECT_EQ(NamesIn(directory.path()) + NamesIn("dati"), namesBefore) << "an entry was added or lost";
  if (GetParam().symbolic) {
    ASSERT_TRUE(fs::is_symlink(kFileName));
    EXPECT_EQ(fs::read_symlink(kFileName).string(), linkTextBefore);
  } else {
    EXPECT_EQ(StatusOf(kFileName).st_ino, dataInode);
    EXPECT_EQ(StatusOf(kFileName).st_nlink, 2U);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(
        LinkCase{"SymbolicLinkIntoAFolder",
                 [] {
                   WriteFileBytes("dati/REALE.QDX", kOldBytes);
                   fs::create_symlink("dati/REALE.QDX", kFileName);
                 },
                 "dati/REALE.QDX", true},
        LinkCase{"AbsoluteSymbolicLink",
                 [] {
                   WriteFileBytes("dati/REALE.QDX", kOldBytes);
                   fs::create_symlink(fs::absolute("dati/REALE.QDX"), kFileName);
                 },
                 "dati/REALE.QDX", true},
        LinkCase{"LinkToALink",
                 [] {
                   WriteFileBytes("dati/REALE.QDX", kOldBytes);
                   fs::create_symlink("REALE.QDX", "dati/TRAMITE.QDX");
                   fs::create_symlink("dati/TRAMITE.QDX", kFileName);
                 },
                 "dati/REALE.QDX", true},
        LinkCase{"HardLinkInTheSameFolder",
                 [] {
                   WriteFileBytes(kFileName, kOldBytes);
                   fs::create_hard_link(kFileName, "COPIA.QDX");
                 },
                 "COPIA.QDX", false},
        LinkCase{"HardLinkInAnotherFolder",
                 [] {
                   WriteFileBytes("dati/REALE.QDX", kOldBytes);
                   fs::create_hard_link("dati/REALE.QDX", kFileName);
                 },
                 "dati/REALE.QDX", false},
        LinkCase{"HardLinkBehindASymbolicLink",
                 [] {
                   WriteFileBytes("dati/REALE.QDX", kOldBytes);
                   fs::create_hard_link("dati/REALE.QDX", "dati/ALTRO.QDX");
                   fs::create_symlink("dati/REALE.QDX", kFileName);
                 },
                 "dati/ALTRO.QDX", true}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// A folder the user may not write, holding a file the user may write: no new
// entry can be made there, so the file is written in place; the copy of its
// old content goes to the home folder and is gone once the save succeeded.
// The superuser may write into any folder, so as root the save runs as nobody.
TEST(SafeSave, FolderThatMayNotBeWrittenGetsNoNewEntry) {
  const ScopedTempDir directory;
  fs::permissions(directory.path(), fs::perms::all, fs::perm_options::replace);
  fs::create_directory("cartella");
  fs::create_directory("casa");
  fs::permissions("casa", fs::perms::all, fs::perm_options::replace);
  WriteFileBytes("cartella/PROVA.QDX", kOldBytes);
  fs::permissions("cartella/PROVA.QDX", fs::perms(0666), fs::perm_options::replace);
  fs::permissions("cartella", fs::perms(0555), fs::perm_options::replace);
  const struct stat before = StatusOf("cartella/PROVA.QDX");
  const std::string home = fs::absolute("casa").string();

  const ChildOutcome outcome = RunUnprivileged([&] {
    ::setenv("HOME", home.c_str(), 1);
    if (::access("cartella", W_OK) == 0) return std::string("the folder is writable: nothing is tested");
    SafeSave("cartella/PROVA.QDX", "NUOVO\r\n");
    return std::string("saved");
  });
  fs::permissions("cartella", fs::perms(0755), fs::perm_options::replace);

  EXPECT_EQ(outcome.text, "saved");
  EXPECT_EQ(ReadFileBytes("cartella/PROVA.QDX"), "NUOVO\r\n");
  EXPECT_EQ(NamesIn("cartella"), "PROVA.QDX\n");
  EXPECT_EQ(NamesIn("casa"), "") << "the copy of the old content was left behind";
  const struct stat after = StatusOf("cartella/PROVA.QDX");
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0666U);
  EXPECT_EQ(after.st_uid, before.st_uid);
}

// The owner and group stay: the superuser gives the new file to the old
// owner; anyone else, who cannot give a file away, writes in place.
TEST(SafeSave, OwnerAndGroupAreKept) {
  if (!RunningAsSuperuser()) GTEST_SKIP() << "only the superuser can make a file of another user";
  const ScopedTempDir directory;
  fs::permissions(directory.path(), fs::perms::all, fs::perm_options::replace);

  WriteFileBytes("ALTRUI.QDX", kOldBytes);
  ASSERT_EQ(::chown("ALTRUI.QDX", kNobodyUser, kNobodyGroup), 0);
  ASSERT_EQ(::chmod("ALTRUI.QDX", 0640), 0);
  SafeSave("ALTRUI.QDX", "NUOVO\r\n");
  EXPECT_EQ(ReadFileBytes("ALTRUI.QDX"), "NUOVO\r\n");
  EXPECT_EQ(StatusOf("ALTRUI.QDX").st_uid, kNobodyUser);
  EXPECT_EQ(StatusOf("ALTRUI.QDX").st_gid, kNobodyGroup);
  EXPECT_EQ(ModeOf("ALTRUI.QDX"), 0640U);

  WriteFileBytes("MIO.QDX", kOldBytes);  // the superuser's, writable by everyone
  ASSERT_EQ(::chmod("MIO.QDX", 0666), 0);
  const ino_t inode = StatusOf("MIO.QDX").st_ino;
  const ChildOutcome outcome = RunUnprivileged([] {
    SafeSave("MIO.QDX", "NUOVO\r\n");
    return std::string("saved");
  });
  EXPECT_EQ(outcome.text, "saved");
  EXPECT_EQ(ReadFileBytes("MIO.QDX"), "NUOVO\r\n");
  EXPECT_EQ(StatusOf("MIO.QDX").st_uid, 0U);
  EXPECT_EQ(StatusOf("MIO.QDX").st_gid, 0U);
  EXPECT_EQ(StatusOf("MIO.QDX").st_ino, inode);
  EXPECT_EQ(NamesIn(directory.path()), "ALTRUI.QDX\nMIO.QDX\n");
}

TEST(SafeSave, FileAsItWasReadIsSaved) {
  const ScopedTempDir directory;
  WriteFileBytes(kFileName, kOldBytes);
  SafeSave(kFileName, "NUOVO\r\n", IdentityOf(kFileName));
  EXPECT_EQ(ReadFileBytes(kFileName), "NUOVO\r\n");
}

// The file is saved only if it is still the one that was read: the same file,
// size and time of change; otherwise the other program's file is left alone.
struct ChangeCase {
  const char* name;
  std::function<void(const FileIdentity& asRead)> change;
  const char* leftBytes;  // what the file holds afterwards; nullptr: no file
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

void WaitForTheCoarseClockToPass(const timespec& time) {
  for (;;) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (now.tv_sec > time.tv_sec || (now.tv_sec == time.tv_sec && now.tv_nsec > time.tv_nsec)) return;
    std::this_thread::yield();
  }
}

class ChangedOnDiskTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedOnDiskTest, FileChangedSinceItWasReadIsLeftAlone) {
  const ScopedTempDir directory;
  WriteFileBytes(kFileName, kOldBytes);
  const std::optional<FileIdentity> asRead = IdentityOf(kFileName);
  ASSERT_TRUE(asRead.has_value());
  GetParam().change(*asRead);

  EXPECT_EQ(SaveFailure(kFileName, "NUOVO\r\n", asRead),
            "Il file PROVA.QDX è stato cambiato o tolto da un altro programma durante la modifica: "
            "non è stato sovrascritto");
  if (GetParam().leftBytes == nullptr) {
    EXPECT_EQ(NamesIn(directory.path()), "");
  } else {
    EXPECT_EQ(ReadFileBytes(kFileName), GetParam().leftBytes);
    EXPECT_EQ(NamesIn(directory.path()), "PROVA.QDX\n");
  }
}

// A rewrite of the same length is told apart by its time of change alone; the
// file system keeps it to the nanosecond, but the kernel's clock for it moves
// in steps of a few milliseconds, so the test sets the time itself.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedOnDiskTest,
    ::testing::Values(ChangeCase{"RewrittenWithTheSameLength",
                                 [](const FileIdentity& asRead) {
                                   WriteFileBytes(kFileName, "ALTRO   CONTENUTO\r\n");
                                   timespec times[2] = {{0, UTIME_OMIT}, asRead.modified};
                                   times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
                                   ASSERT_EQ(::utimensat(AT_FDCWD, kFileName, times, 0), 0);
                                 },
                                 "ALTRO   CONTENUTO\r\n"},
                      // cp -p, touch -r: the modification time set back; the
                      // inode's change time, which no program can set, moved.
                      // It moves in the steps of the kernel's coarse clock,
                      // which the test waits out first.
                      ChangeCase{"RewrittenWithTheSameLengthAndItsTimeSetBack",
                                 [](const FileIdentity& asRead) {
                                   WaitForTheCoarseClockToPass(asRead.changed);
                                   WriteFileBytes(kFileName, "ALTRO   CONTENUTO\r\n");
                                   const timespec times[2] = {{0, UTIME_OMIT}, asRead.modified};
                                   ASSERT_EQ(::utimensat(AT_FDCWD, kFileName, times, 0), 0);
                                 },
                                 "ALTRO   CONTENUTO\r\n"},
                      ChangeCase{"Lengthened",
                                 [](const FileIdentity& asRead) {
                                   timespec times[2] = {{0, UTIME_OMIT}, asRead.modified};
                                   WriteFileBytes(kFileName, kOldBytes + "ALTRO\r\n");
                                   ASSERT_EQ(::utimensat(AT_FDCWD, kFileName, times, 0), 0);
                                 },
                                 "VECCHIO CONTENUTO\r\nALTRO\r\n"},
                      ChangeCase{"ReplacedByAnotherFile",
                                 [](const FileIdentity&) {
                                   WriteFileBytes("NUOVO.tmp", kOldBytes);
                                   fs::rename("NUOVO.tmp", kFileName);
                                 },
                                 "VECCHIO CONTENUTO\r\n"},
                      ChangeCase{"Removed", [](const FileIdentity&) { fs::remove(kFileName); }, nullptr}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// The extended attributes of the user go to the new file; one the folder
// gives every new file (a default access control list) does not, when the
// old file did not have it.
TEST(SafeSave, ExtendedAttributesAreKept) {
  const ScopedTempDir directory;
  WriteFileBytes(kFileName, kOldBytes);
  const std::string note = "telaio di prova";
  if (::setxattr(kFileName, "user.note", note.data(), note.size(), 0) != 0) {
    GTEST_SKIP() << "the file system of the temporary folder takes no user attributes";
  }
  ::chmod(kFileName, 0640);
  SafeSave(kFileName, "NUOVO\r\n");
  char value[64] = {};
  EXPECT_EQ(::getxattr(kFileName, "user.note", value, sizeof value), static_cast<ssize_t>(note.size()));
  EXPECT_EQ(std::string(value), note);
  EXPECT_EQ(ModeOf(kFileName), 0640u);
  EXPECT_EQ(ReadFileBytes(kFileName), "NUOVO\r\n");
  EXPECT_EQ(NamesIn(directory.path()), "PROVA.QDX\n");
}

// A save in place (a hard link) killed while the content is written leaves a
// file that begins with a zero byte, which the reader refuses, however much
// of the new content was written (the first byte comes last); its copy of the
// old content is named once the writer is gone. The child is killed before
// each of three pieces. (Every system call of the write is killed in turn by
// the end-to-end test of the save's edges.)
TEST(SafeSave, SaveInPlaceKilledAfterAnyPieceLeavesOldNewOrRefusedBytes) {
  const std::string oldBytes = InputDataFileBytes(LargeFrame(2000, "VECCHIO"));
  const FrameModel newModel = LargeFrame(1000, "NUOVO");
  const std::string newBytes = InputDataFileBytes(newModel);
  for (int piece = 0; piece < 3; ++piece) {
    SCOPED_TRACE(piece);
    const ScopedTempDir directory;
    WriteFileBytes(kFileName, oldBytes);
    fs::create_hard_link(kFileName, "ALTRO");
    const ChildOutcome killed = RunInChild([&] {
      int pieces = 0;
      SafeSave(kFileName, [&](const ByteSink& sink) {
        const std::string_view bytes = newBytes;
        const std::size_t third = bytes.size() / 3;
        for (int at = 0; at < 3; ++at) {
          if (at == piece) ::raise(SIGKILL);
          sink(bytes.substr(at * third, at == 2 ? std::string_view::npos : third));
          ++pieces;
        }
      });
      return std::to_string(pieces);
    });
    ASSERT_TRUE(WIFSIGNALED(killed.status));
    const std::string left = ReadFileBytes(kFileName);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.front(), '\0');
    EXPECT_EQ(left.substr(1), (piece == 0 ? oldBytes : newBytes.substr(0, piece * (newBytes.size() / 3)) +
                                                          oldBytes.substr(piece * (newBytes.size() / 3))).substr(1));
    EXPECT_THROW(ParseInputDataFile(left, kFileName), FatalError);
    EXPECT_EQ(CopyLeftByInterruptedSave(kFileName), (fs::canonical(directory.path()) / "PROVA.QDX.bak").string());
    EXPECT_EQ(ReadFileBytes("PROVA.QDX.bak"), oldBytes);
  }
}

// A named temporary file of a writer that is gone (the fallback where a file
// cannot be unnamed, killed before its rename) is removed by the next save in
// its folder; one whose writer still runs, and the user's own files, stay.
TEST(SafeSave, LeftoversOfWritersThatAreGoneAreRemoved) {
  const ScopedTempDir directory;
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string leftover = ".ALTRO.QDX.qdxedit-" + std::to_string(gone) + "-a1B2c3";
  const std::string running = ".ALTRO.QDX.qdxedit-" + std::to_string(::getppid()) + "-a1B2c3";
  for (const std::string& name : {leftover, running, std::string(".ALTRO.QDX.qdxedit-note"), std::string(kFileName)}) {
    WriteFileBytes(name, kOldBytes);
  }
  SafeSave(kFileName, "NUOVO\r\n");
  EXPECT_EQ(NamesIn(directory.path()), running + "\n.ALTRO.QDX.qdxedit-note\nPROVA.QDX\n");
}

// A file the user may not write is refused when it is opened; a file whose
// owner may not write it counts as read-only also for the superuser.
struct AccessCase {
  mode_t mode;
  bool refused;
};

TEST(RefuseUnwritableFile, FileWithoutWritePermissionForItsOwnerIsRefused) {
  for (const AccessCase c : {AccessCase{0444, true}, AccessCase{0464, true}, AccessCase{0400, true},
                             AccessCase{0644, false}, AccessCase{0200, false}, AccessCase{0600, false}}) {
    SCOPED_TRACE(std::to_string(c.mode));
    const ScopedTempDir directory;
    WriteFileBytes(kFileName, kOldBytes);
    ASSERT_EQ(::chmod(kFileName, c.mode), 0);
    std::string message;
    try {
      RefuseUnwritableFile(kFileName);
    } catch (const FatalError& error) {
      message = error.what();
    }
    EXPECT_EQ(message, c.refused ? "Il file PROVA.QDX non può essere modificato (è di sola lettura): "
                                   "il file non è stato cambiato"
                                 : "");
    EXPECT_EQ(ModeOf(kFileName), c.mode);
    EXPECT_EQ(ReadFileBytes(kFileName), kOldBytes);
  }
}

// Another user's file that the user may only read: refused, as nobody when root.
TEST(RefuseUnwritableFile, FileOfAnotherUserIsRefused) {
  if (!RunningAsSuperuser()) GTEST_SKIP() << "only the superuser can make a file of another user";
  const ScopedTempDir directory;
  fs::permissions(directory.path(), fs::perms::all, fs::perm_options::replace);
  WriteFileBytes(kFileName, kOldBytes);
  ASSERT_EQ(::chmod(kFileName, 0644), 0);
  const ChildOutcome outcome = RunUnprivileged([] {
    RefuseUnwritableFile(kFileName);
    return std::string("accepted");
  });
  EXPECT_EQ(outcome.text,
            "exception: Il file PROVA.QDX non può essere modificato (non si ha il permesso di scriverlo): "
            "il file non è stato cambiato");
}

}  // namespace
