#pragma once
// A helper thread of the program's own: no signal can land on it, and what
// it takes from the heap comes from the program's one heap.
//
// Every signal still reaches the program's own thread, so its handlers and a
// save stopped at any step keep their meaning. A thread that allocates would
// otherwise get a heap of its own (64 MB of address space reserved by the C
// library), where the program's allocations then go when the rest of the
// address space is exhausted: with one heap, a limit on the address space
// still ends the program's work as it did. The reader's helpers allocate
// only on rare paths (a value longer than a buffer, an error met by a run of
// a table, the foundation texts of a member on the soil); the check's, what
// their rules need.
// Its stack is small unless the caller asks for more.
#include <pthread.h>

#include <cstddef>

class HelperThread {
 public:
  // Enough for a helper that calls the system and waits on a lock.
  static constexpr std::size_t kSmallStackBytes = std::size_t{1} << 16;

  HelperThread() = default;
  // Waits for the thread's end.
  ~HelperThread() { Join(); }
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;

  // Runs `run(argument)` on a new thread with every signal blocked (the mask
  // is set before it starts; the caller's mask stays as it was). False, and
  // nothing started, when no thread can be made.
  bool Start(void (*run)(void* argument), void* argument, std::size_t stackBytes = kSmallStackBytes);
  // Waits for the end of the thread, if one was started.
  void Join();
  bool started() const { return started_; }

 private:
  pthread_t thread_{};
  bool started_ = false;
  void (*run_)(void*) = nullptr;
  void* argument_ = nullptr;
};
