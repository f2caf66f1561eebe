// The file an edit read, held open: its bytes as read come back exactly once
// a new file has taken its name, or from memory where they were taken before
// the file itself was written over; bytes the file no longer holds never do.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "model/file_bytes.h"
#include "support/temp_dir.h"

namespace {

const std::string kName = "TELAIO.QDX";
const std::string kBytes = "Telaio di prova\r\n 2 \r\n 1 \r\n 0 \r\n 1 \r\n0\r\n0\r\n111\r\n4\r\n0\r\n000\r\n";

// Reads kName into `asRead`, then gives the name to a new file, as a save by
// rename does; returns a descriptor on the file read, for writing it.
int ReadThenReplace(FileAsRead& asRead) {
  WriteFileBytes(kName, kBytes);
  const int old = ::open(kName.c_str(), O_RDWR | O_CLOEXEC);
  {
    const FileBytes bytes(kName, asRead);
    EXPECT_EQ(bytes.view(), kBytes);
  }
  WriteFileBytes("NUOVO.QDX", "il file salvato\r\n");
  EXPECT_EQ(std::rename("NUOVO.QDX", kName.c_str()), 0);
  return old;
}

TEST(FileAsRead, GivesTheBytesReadOnceANewFileHasTakenTheName) {
  const ScopedTempDir directory;
  FileAsRead asRead;
  ::close(ReadThenReplace(asRead));
  FileAsRead moved = std::move(asRead);
  EXPECT_FALSE(asRead.held());
  ASSERT_TRUE(moved.held());
  const std::optional<std::string> bytes = moved.TakeBytes();
  ASSERT_TRUE(bytes.has_value()) << moved.whyNot();
  EXPECT_EQ(*bytes, kBytes);
  EXPECT_FALSE(moved.held());
  EXPECT_EQ(ReadFileBytes(kName), "il file salvato\r\n");
}

// What another program does to the file read, after the read.
struct Change {
  const char* name;
  std::function<void(int descriptor)> apply;
  bool stillTheBytesRead;
};

TEST(FileAsRead, NeverGivesBytesTheFileNoLongerHolds) {
  const Change changes[] = {
      {"one byte changed", [](int d) { EXPECT_EQ(::pwrite(d, "X", 1, 5), 1); }, false},
      {"one byte added", [](int d) { EXPECT_EQ(::pwrite(d, "\n", 1, static_cast<off_t>(kBytes.size())), 1); }, false},
      {"the last byte cut", [](int d) { EXPECT_EQ(::ftruncate(d, static_cast<off_t>(kBytes.size() - 1)), 0); },
       false},
      {"emptied", [](int d) { EXPECT_EQ(::ftruncate(d, 0), 0); }, false},
      {"the same bytes written again",
       [](int d) { EXPECT_EQ(::pwrite(d, kBytes.data(), kBytes.size(), 0), static_cast<ssize_t>(kBytes.size())); },
       true},
  };
  for (const bool takenIntoMemoryAfter : {false, true}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.name) + (takenIntoMemoryAfter ? ", then taken into memory" : ""));
      const ScopedTempDir directory;
      FileAsRead asRead;
      const int old = ReadThenReplace(asRead);
      change.apply(old);
      ::close(old);
      if (takenIntoMemoryAfter) asRead.TakeIntoMemory();
      const std::optional<std::string> bytes = asRead.TakeBytes();
      if (change.stillTheBytesRead) {
        ASSERT_TRUE(bytes.has_value()) << asRead.whyNot();
        EXPECT_EQ(*bytes, kBytes);
      } else {
        EXPECT_FALSE(bytes.has_value());
        EXPECT_EQ(asRead.whyNot(), "il file letto è stato cambiato da un altro programma");
      }
    }
  }
}

// A save in place writes over the very file read: its bytes go to memory first.
TEST(FileAsRead, BytesTakenIntoMemoryOutliveTheFileWrittenOver) {
  const ScopedTempDir directory;
  WriteFileBytes(kName, kBytes);
  FileAsRead asRead;
  { const FileBytes bytes(kName, asRead); }
  asRead.TakeIntoMemory();
  WriteFileBytes(kName, "il file salvato al suo posto\r\n");
  const std::optional<std::string> bytes = asRead.TakeBytes();
  ASSERT_TRUE(bytes.has_value()) << asRead.whyNot();
  EXPECT_EQ(*bytes, kBytes);
}

TEST(FileAsRead, AFileNeverReadHoldsNothing) {
  FileAsRead none;
  EXPECT_FALSE(none.held());
  EXPECT_FALSE(none.TakeBytes().has_value());
  EXPECT_FALSE(none.whyNot().empty());
}

}  // namespace
