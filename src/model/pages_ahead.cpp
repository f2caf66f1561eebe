#include "model/pages_ahead.h"

#include <algorithm>
#include <cstdint>

#include "model/memory_pages.h"

namespace {

// Below this a block's faults cost less than handing it over.
constexpr std::size_t kSmallestBlock = std::size_t{1} << 20;
// Pages made at a time.
constexpr std::size_t kStep = std::size_t{1} << 18;
// How far the maker may be ahead of the caller: an eighth of the memory
// given, at least a few times what the reader fills between two calls of
// Reached, and at most 2 MB, so that the memory in use grows by little
// beside the tables.
constexpr std::size_t kLeastAhead = std::size_t{1} << 18;
constexpr std::size_t kMostAhead = std::size_t{1} << 21;

}  // namespace

PagesAhead::~PagesAhead() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    wanted_.notify_one();
  }
  maker_.Join();
}

void PagesAhead::Prepare(const void* begin, std::size_t size) {
  // Only whole pages: the first and the last may hold other memory too.
  const auto page = static_cast<std::uintptr_t>(PageSize());
  const auto first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(begin) + size) / page * page;
  if (end <= first || end - first < kSmallestBlock) return;
  std::lock_guard lock(mutex_);
  if (unsupported_) return;
  if (!maker_.started() && !maker_.Start(&PagesAhead::MakePagesOf, this)) {
    unsupported_ = true;
    return;
  }
  // The blocks before are behind the caller now.
  filled_ = given_;
  made_ = std::max(made_, given_);
  blocks_.push_back({reinterpret_cast<const char*>(first), end - first, given_});
  given_ += end - first;
  wanted_.notify_one();
}

void PagesAhead::Reached(const void* filled) {
  const auto* address = static_cast<const char*>(filled);
  std::lock_guard lock(mutex_);
  for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
    if (address < block->begin || address > block->begin + block->size) continue;
    filled_ = std::max(filled_, block->offset + static_cast<std::size_t>(address - block->begin));
    wanted_.notify_one();
    return;
  }
}

bool PagesAhead::NextStep(const char*& begin, std::size_t& size) {
  std::unique_lock lock(mutex_);
  wanted_.wait(lock, [this] {
    return stopped_ || (made_ < given_ && made_ < filled_ + std::clamp(given_ / 8, kLeastAhead, kMostAhead));
  });
  if (stopped_) return false;
  const auto block = std::find_if(blocks_.begin(), blocks_.end(),
                                  [this](const Block& b) { return made_ < b.offset + b.size; });
  const std::size_t within = made_ - block->offset;
  begin = block->begin + within;
  size = std::min(kStep, block->size - within);
  made_ += size;
  return true;
}

void PagesAhead::MakePagesOf(void* pages) { static_cast<PagesAhead*>(pages)->MakePages(); }

// Allocates nothing (HelperThread).
void PagesAhead::MakePages() {
  const char* begin = nullptr;
  std::size_t size = 0;
  while (NextStep(begin, size)) {
    if (::madvise(const_cast<char*>(begin), size, MADV_POPULATE_WRITE) != 0) {
      std::lock_guard lock(mutex_);
      unsupported_ = true;  // an older system: the faults stay where they were
      return;
    }
  }
}
