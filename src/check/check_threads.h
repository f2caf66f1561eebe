#pragma once
// The check's rules run side by side on helper threads. Each task writes
// only its own result, and the results are taken in a fixed order, so the
// findings are those of running the rules one after another whatever the
// threads' timing.
#include <cstddef>
#include <functional>

struct CheckThreads {
  // 0: as many as the cores this process may run on, at most 4, for a frame
  // large enough to gain; 1: in order on the caller's thread; more: that
  // many, however small the frame (for tests).
  int threads = 0;
};

// The threads a check of a frame of `records` records (nodes, members,
// crossbeams, loads) runs on under `setting`.
int ThreadsForCheck(const CheckThreads& setting, std::size_t records);

// Runs task(0) to task(count - 1), each once, on `threads` threads, the
// caller's among them; tasks are taken in the order of their numbers. When
// tasks throw, the exception of the lowest-numbered one reaches the caller
// once every task has ended, as it would running them in order: a task
// after it is not started any more. Threads that cannot be started leave
// their tasks to the others.
void RunCheckTasks(std::size_t count, const std::function<void(std::size_t task)>& task, int threads);
