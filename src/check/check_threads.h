#pragma once
// The check's rules run side by side on helper threads. Each task writes
// only its own result, and the results are taken in a fixed order, so the
// findings are those of running the rules one after another whatever the
// threads' timing.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "model/helper_thread.h"

struct CheckThreads {
  // 0: as many as the cores this process may run on, at most 4, for a frame
  // large enough to gain; 1: in order on the caller's thread; more: that
  // many, however small the frame (for tests).
  int threads = 0;
};

// The threads a check of a frame of `records` records (nodes, members,
// crossbeams, loads) runs on under `setting`.
int ThreadsForCheck(const CheckThreads& setting, std::size_t records);

using CheckTask = std::function<void(std::size_t task)>;

// Helpers started once for all the steps of one check: each step's tasks
// run side by side on them and on the caller's thread, and the step ends
// when all have ended. Threads that cannot be started leave their tasks to
// the others.
class CheckCrew {
 public:
  // `threads`, the caller's among them.
  explicit CheckCrew(int threads);
  // Stops the helpers and waits for them.
  ~CheckCrew();
  CheckCrew(const CheckCrew&) = delete;
  CheckCrew& operator=(const CheckCrew&) = delete;

  // Runs task(0) to task(count - 1), each once, taken in the order of their
  // numbers. When tasks throw, the exception of the lowest-numbered one
  // reaches the caller once every task of the step has ended, as it would
  // running them in order: a task after it is not started any more.
  void Run(std::size_t count, const CheckTask& task);

 private:
  static void ServeOn(void* crew);
  void Serve();
  // Takes tasks of the step until none is left; with the lock held on entry and exit.
  void TakeTasks(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable stepBegins_;
  std::condition_variable stepEnds_;
  const CheckTask* task_ = nullptr;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  std::size_t running_ = 0;  // tasks begun and not ended
  std::size_t step_ = 0;     // counts the steps begun, for the helpers to see a new one
  bool stopped_ = false;
  std::size_t firstFailure_ = 0;
  std::exception_ptr failure_;
  std::size_t helperCount_ = 0;
  std::unique_ptr<HelperThread[]> helpers_;  // declared last: they end before the members above
};

// One step on a crew of `threads`.
void RunCheckTasks(std::size_t count, const CheckTask& task, int threads);
