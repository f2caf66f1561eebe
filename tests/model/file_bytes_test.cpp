// A file's bytes read into memory: a large one is read in parts side by side,
// and every size, at a page's edge or not, reads as exactly its bytes, with
// the form of those bytes kept for the edit.
#include "model/file_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/bytes_form.h"
#include "support/temp_dir.h"

namespace {

// Bytes that differ from place to place, so that a part read to the wrong
// place shows.
std::string VaryingBytes(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (char& byte : bytes) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    byte = static_cast<char>(state >> 56);
  }
  return bytes;
}

TEST(FileBytes, ReadsExactlyTheBytesOfAFileOfAnySize) {
  const ScopedTempDir directory;
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, 4 * kMegabyte - 1,
                                 4 * kMegabyte, 4 * kMegabyte + 4097, 9 * kMegabyte + 3}) {
    const std::string bytes = VaryingBytes(size);
    WriteFileBytes("DATI.QDX", bytes);
    const FileBytes read("DATI.QDX");
    EXPECT_TRUE(read.view() == bytes) << size << " bytes";
    FileAsRead asRead;
    const FileBytes kept("DATI.QDX", asRead);
    EXPECT_TRUE(kept.view() == bytes) << size << " bytes, kept as read";
    EXPECT_EQ(asRead.TakeBytes(), bytes) << size << " bytes, read again";
  }
}

}  // namespace
