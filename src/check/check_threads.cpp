#include "check/check_threads.h"

#include <algorithm>
#include <utility>

#include "model/ordered_pieces.h"

namespace {

constexpr int kMostThreads = 4;
// Below this many records the threads gain nothing: a helper takes some
// 50 µs to start or wake on a virtual machine, and the rules that can run
// side by side are a small part of a check that the numbers, the lengths and
// the stability rule fill (measured: no gain on the large frames of 60,000
// to 75,000 records, a loss on 80,000 records of few loads, a quarter of the
// check gained on 250,000).
constexpr std::size_t kFewestRecords = 100000;
// The rules call into the formatting of numbers and the kinematic test,
// deeper than a helper's usual stack allows.
constexpr std::size_t kTaskStackBytes = std::size_t{1} << 20;

}  // namespace

int ThreadsForCheck(const CheckThreads& setting, std::size_t records) {
  if (setting.threads > 0) return setting.threads;
  if (records < kFewestRecords) return 1;
  return std::min(kMostThreads, CoresToRunOn());
}

CheckCrew::CheckCrew(int threads) {
  helperCount_ = static_cast<std::size_t>(std::max(threads, 1) - 1);
  helpers_ = std::make_unique<HelperThread[]>(helperCount_);
  for (std::size_t i = 0; i < helperCount_; ++i) helpers_[i].Start(&CheckCrew::ServeOn, this, kTaskStackBytes);
}

CheckCrew::~CheckCrew() {
  {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stepBegins_.notify_all();
  for (std::size_t i = 0; i < helperCount_; ++i) helpers_[i].Join();
}

void CheckCrew::Run(std::size_t count, const CheckTask& task) {
  std::unique_lock lock(mutex_);
  task_ = &task;
  count_ = count;
  next_ = 0;
  firstFailure_ = count;
  failure_ = nullptr;
  ++step_;
  if (helperCount_ > 0 && count > 1) stepBegins_.notify_all();
  TakeTasks(lock);
  stepEnds_.wait(lock, [this] { return running_ == 0; });
  task_ = nullptr;
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void CheckCrew::ServeOn(void* crew) { static_cast<CheckCrew*>(crew)->Serve(); }

void CheckCrew::Serve() {
  std::unique_lock lock(mutex_);
  std::size_t seen = step_;
  for (;;) {
    stepBegins_.wait(lock, [&] { return stopped_ || step_ != seen; });
    if (stopped_) return;
    seen = step_;
    TakeTasks(lock);
  }
}

void CheckCrew::TakeTasks(std::unique_lock<std::mutex>& lock) {
  while (task_ != nullptr && next_ < count_ && next_ < firstFailure_) {
    const std::size_t index = next_++;
    ++running_;
    lock.unlock();
    std::exception_ptr failure;
    try {
      (*task_)(index);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (failure && index < firstFailure_) {
      firstFailure_ = index;
      failure_ = failure;
    }
    if (--running_ == 0 && (next_ >= count_ || next_ >= firstFailure_)) stepEnds_.notify_all();
  }
}

void RunCheckTasks(std::size_t count, const CheckTask& task, int threads) {
  CheckCrew crew(static_cast<int>(std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1)))));
  crew.Run(count, task);
}
