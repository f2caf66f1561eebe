#include "check/check_threads.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>

#include "model/helper_thread.h"
#include "model/ordered_pieces.h"

namespace {

constexpr int kMostThreads = 4;
// Below this many records the rules take less time than helpers take to
// start (about 0.1 ms for three): the check runs in order.
constexpr std::size_t kFewestRecords = 20000;
// The rules call into the formatting of numbers and the kinematic test,
// deeper than a helper's usual stack allows.
constexpr std::size_t kTaskStackBytes = std::size_t{1} << 20;

class TaskRun {
 public:
  TaskRun(std::size_t count, const std::function<void(std::size_t)>& task) : count_(count), task_(task) {}

  static void RunTasksOf(void* run) { static_cast<TaskRun*>(run)->RunTasks(); }

  // Takes the next task until none is left or one before it has thrown.
  void RunTasks() {
    for (;;) {
      std::size_t index = 0;
      {
        const std::lock_guard lock(mutex_);
        if (next_ >= count_ || next_ > firstFailure_) return;
        index = next_++;
      }
      try {
        task_(index);
      } catch (...) {
        const std::lock_guard lock(mutex_);
        if (index < firstFailure_) {
          firstFailure_ = index;
          failure_ = std::current_exception();
        }
      }
    }
  }

  // After every thread has ended.
  void RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  const std::size_t count_;
  const std::function<void(std::size_t)>& task_;
  std::mutex mutex_;
  std::size_t next_ = 0;
  std::size_t firstFailure_ = static_cast<std::size_t>(-1);
  std::exception_ptr failure_;
};

}  // namespace

int ThreadsForCheck(const CheckThreads& setting, std::size_t records) {
  if (setting.threads > 0) return setting.threads;
  if (records < kFewestRecords) return 1;
  return std::min(kMostThreads, CoresToRunOn());
}

void RunCheckTasks(std::size_t count, const std::function<void(std::size_t task)>& task, int threads) {
  TaskRun run(count, task);
  // No more threads than tasks; the caller is one of them.
  const std::size_t crew = std::min(count, static_cast<std::size_t>(std::max(threads, 1)));
  const std::size_t helperCount = crew > 0 ? crew - 1 : 0;
  {
    const auto helpers = std::make_unique<HelperThread[]>(helperCount);
    for (std::size_t i = 0; i < helperCount; ++i) helpers[i].Start(&TaskRun::RunTasksOf, &run, kTaskStackBytes);
    run.RunTasks();
  }  // the helpers are joined here
  run.RethrowFailure();
}
