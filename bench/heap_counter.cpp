// Replaces the global operator new and delete of the benchmark program. Each
// block carries its size in a header, so that delete can count it off.
#include "heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// A whole max_align_t, more than the size needs, so that the pointer handed out keeps the
// alignment malloc gave the block.
constexpr std::size_t kHeader = alignof(std::max_align_t);
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> start{0};

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = size;
  // fetch_add returns the total before the addition, so the size is added once more to get the
  // total after it.
  const std::size_t now = live.fetch_add(size) + size;
  std::size_t highest = peak.load();
  // A failed exchange reloads `highest`, so the loop ends when this thread has stored its total or
  // another has stored one at least as large.
  while (now > highest && !peak.compare_exchange_weak(highest, now)) {
  }
  return block + kHeader;
}

// Steps back over the header to the address malloc returned, so it may only be given pointers that
// came from Allocate.
void Free(void* pointer) {
  if (pointer == nullptr) return;
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  live.fetch_sub(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

namespace heap_counter {
// Blocks already live become the base line: with 10 MB live here and a later top of 14 MB,
// PeakSinceStart gives 4 MB.
void Start() {
  start = live.load();
  peak = start.load();
}
std::size_t PeakSinceStart() { return peak.load() - start.load(); }
}  // namespace heap_counter

void* operator new(std::size_t size) {
  if (void* pointer = Allocate(size)) return pointer;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }
