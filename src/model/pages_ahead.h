#pragma once
// Fresh memory made ready on a thread of its own just ahead of the caller,
// who fills it from its start.
//
// The first write to each page of new memory costs a fault into the system:
// the read of a large frame pays one for every 4 KB of its tables. Made on a
// second thread (the system's MADV_POPULATE_WRITE), those faults overlap the
// parsing, which then finds its pages there. Nothing is written into the
// memory: a page the caller reached first is left as it is. The maker stays
// at most an eighth of the memory given (and 2 MB) ahead of what the caller
// says it has filled, so that the memory in use grows by little beside it.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "model/helper_thread.h"

class PagesAhead {
 public:
  PagesAhead() = default;
  // Stops the making and waits for it: the memory may be let go after.
  ~PagesAhead();
  PagesAhead(const PagesAhead&) = delete;
  PagesAhead& operator=(const PagesAhead&) = delete;

  // The pages of the `size` bytes from `begin`, memory of this process that
  // stays there until this object ends, are made next: the caller has filled
  // the blocks given before. A small block is left to the faults; so is every
  // block where no thread can be started or the system cannot make pages ahead.
  void Prepare(const void* begin, std::size_t size);
  // The caller has filled the memory up to `filled`; an address outside the
  // blocks given changes nothing.
  void Reached(const void* filled);

 private:
  struct Block {
    const char* begin;
    std::size_t size;
    std::size_t offset;  // of its first byte, counted through the blocks in order
  };
  static void MakePagesOf(void* pages);
  void MakePages();
  // The next step of pages to make (false: stop), waiting while the maker is
  // far enough ahead.
  bool NextStep(const char*& begin, std::size_t& size);

  std::mutex mutex_;
  std::condition_variable wanted_;
  std::vector<Block> blocks_;
  std::size_t given_ = 0;   // bytes of all blocks
  std::size_t made_ = 0;    // of them, made
  std::size_t filled_ = 0;  // of them, filled by the caller
  bool stopped_ = false;
  bool unsupported_ = false;
  HelperThread maker_;  // declared last: it ends before the members above
};
