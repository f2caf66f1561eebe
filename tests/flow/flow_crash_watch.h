#pragma once
// What the flow harness says when the program under it crashes, trips a
// sanitizer or hangs: which run it was, so that the run can be replayed.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "flow_key_generator.h"
#include "flow_keys.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

// What a sanitizer report or the watchdog prints beside its own report.
struct CurrentRun {
  std::atomic<std::uint64_t> seed{0};
  std::atomic<long> start{0};
  std::atomic<const RandomUserTerminal*> terminal{nullptr};
  std::atomic<long long> startedAt{0};  // steady clock ticks of the current start; 0 between starts
};
inline CurrentRun gCurrent;

[[maybe_unused]] inline void PrintCurrentRun() {
  std::fprintf(stderr, "\nflow harness: the fault came in run seed %llu, start %ld; replay with QDX_FLOW_SEED=%llu QDX_FLOW_RUNS=1\n",
               static_cast<unsigned long long>(gCurrent.seed.load()), gCurrent.start.load(),
               static_cast<unsigned long long>(gCurrent.seed.load()));
  if (const RandomUserTerminal* terminal = gCurrent.terminal.load()) {
    std::fprintf(stderr, "keys of this start so far: %s\n", KeyNotation(terminal->keysTyped()).c_str());
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// A crash without the sanitizers: say which run it was (only calls that are
// safe in a signal handler), then die of the signal as before.
inline void OnCrash(int signalNumber) {
  char digits[24];
  std::size_t count = 0;
  for (std::uint64_t seed = gCurrent.seed.load(); count == 0 || seed != 0; seed /= 10) {
    digits[count++] = static_cast<char>('0' + seed % 10);
  }
  char text[160];
  std::size_t length = 0;
  const auto append = [&](std::string_view piece) {
    for (const char c : piece) text[length++] = c;
  };
  const auto appendSeed = [&] {
    for (std::size_t i = count; i > 0; --i) text[length++] = digits[i - 1];
  };
  append("\nflow harness: crash in run seed ");
  appendSeed();
  append("; replay with QDX_FLOW_SEED=");
  appendSeed();
  append(" QDX_FLOW_RUNS=1\n");
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, length);
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}
#endif

inline void WatchForCrashes() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(PrintCurrentRun);
#else
  for (const int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signalNumber, OnCrash);
#endif
}

// A start of the program that neither ends nor asks for a key hangs: say
// which run it was and end the test program.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : thread_([this, limit] { Watch(limit); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  void Watch(std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
      const long long startedAt = gCurrent.startedAt.load();
      if (startedAt != 0 && std::chrono::steady_clock::now().time_since_epoch().count() - startedAt >
                                std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit).count()) {
        std::fprintf(stderr, "\nflow harness: one start of the program ran for more than %lld s\n",
                     static_cast<long long>(limit.count()));
        std::fprintf(stderr, "flow harness: replay with QDX_FLOW_SEED=%llu QDX_FLOW_RUNS=1\n",
                     static_cast<unsigned long long>(gCurrent.seed.load()));
        std::abort();
      }
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};
