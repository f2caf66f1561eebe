// Pages made ahead of a caller that fills fresh memory: made while the caller
// is behind, no further than a few megabytes ahead of it, and never written.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "model/pages_ahead.h"

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// Fresh memory of this process, none of its pages there yet.
class FreshMemory {
 public:
  explicit FreshMemory(std::size_t size)
      : size_(size),
        begin_(static_cast<char*>(::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}
  ~FreshMemory() { ::munmap(begin_, size_); }
  FreshMemory(const FreshMemory&) = delete;
  FreshMemory& operator=(const FreshMemory&) = delete;
  char* begin() const { return begin_; }

  // The bytes of its pages that are there.
  std::size_t ResidentBytes() const {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> there(size_ / page);
    if (::mincore(begin_, size_, there.data()) != 0) return 0;
    std::size_t count = 0;
    for (const unsigned char flags : there) count += flags & 1U;
    return count * page;
  }
  // Waits (up to a few seconds) until at least `least` bytes are there, then
  // until no page has been added for a while; the bytes there then.
  std::size_t SettledResidentBytes(std::size_t least) const {
    for (int polls = 0; ResidentBytes() < least && polls < 1000; ++polls) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::size_t last = ResidentBytes();
    for (int still = 0, polls = 0; still < 10 && polls < 500; ++polls) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::size_t now = ResidentBytes();
      still = now == last ? still + 1 : 0;
      last = now;
    }
    return last;
  }

 private:
  std::size_t size_;
  char* begin_;
};

bool SystemMakesPagesAhead() {
  const FreshMemory probe(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
  return ::madvise(probe.begin(), static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), MADV_POPULATE_WRITE) == 0;
}

TEST(PagesAhead, TheMakerStaysAFewMegabytesAheadOfTheFilling) {
  if (!SystemMakesPagesAhead()) GTEST_SKIP() << "the system cannot make pages ahead";
  const FreshMemory memory(64 * kMegabyte);
  PagesAhead pages;
  pages.Prepare(memory.begin(), 64 * kMegabyte);
  const std::size_t atStart = memory.SettledResidentBytes(kMegabyte / 4);
  EXPECT_GE(atStart, kMegabyte / 4);
  EXPECT_LE(atStart, 3 * kMegabyte);
  pages.Reached(memory.begin() + 40 * kMegabyte);
  const std::size_t later = memory.SettledResidentBytes(40 * kMegabyte);
  EXPECT_GE(later, 40 * kMegabyte);
  EXPECT_LE(later, 43 * kMegabyte);
}

// The caller's bytes, written before and while the pages are made, stay.
TEST(PagesAhead, WhatTheCallerWroteStays) {
  if (!SystemMakesPagesAhead()) GTEST_SKIP() << "the system cannot make pages ahead";
  constexpr std::size_t kSize = 24 * kMegabyte;
  const FreshMemory memory(kSize);
  std::memset(memory.begin(), 'a', 3000);  // the first page, before
  {
    PagesAhead pages;
    pages.Prepare(memory.begin() + 100, kSize - 100);
    for (std::size_t at = 0; at < kSize; at += kMegabyte / 4) {
      std::memset(memory.begin() + at + 3000, 'b', 1000);
      pages.Reached(memory.begin() + at + 4000);
    }
  }
  EXPECT_EQ(memory.begin()[0], 'a');
  for (std::size_t at = 0; at < kSize; at += kMegabyte / 4) {
    ASSERT_EQ(memory.begin()[at + 3000], 'b') << at;
    ASSERT_EQ(memory.begin()[at + 3999], 'b') << at;
    ASSERT_EQ(memory.begin()[at + 4000], 0) << at;
  }
}

// A block below a megabyte costs fewer faults than handing it over.
TEST(PagesAhead, ASmallBlockIsLeftToTheFaults) {
  const FreshMemory memory(kMegabyte / 2);
  {
    PagesAhead pages;
    pages.Prepare(memory.begin(), kMegabyte / 2);
    pages.Reached(memory.begin() + kMegabyte / 4);
  }
  EXPECT_EQ(memory.ResidentBytes(), 0U);
}

}  // namespace
