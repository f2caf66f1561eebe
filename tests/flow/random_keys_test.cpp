// The whole program fed random keys on the scripted terminal, checked after
// every start for files lost, changed behind the user's back, or written in a
// form that does not read back the same. Every run is made from one seed and
// is replayed from it; a failing run is shortened to the fewest keys that
// still show the fault.
//
//   QDX_FLOW_SECONDS   how long to run (default 12)
//   QDX_FLOW_SEED      the seed of the first run (default: a random one)
//   QDX_FLOW_RUNS      at most this many runs (QDX_FLOW_RUNS=1 with the seed of
//                      a failing run replays exactly that run)
//   QDX_FLOW_KEYS      replay these keys instead, in the notation printed on a
//                      failure; {Next} separates the starts of the program
//   QDX_FLOW_REDUCE_SECONDS  time for shortening one failure (default 20)
//   QDX_FLOW_KNOWN_FAULTS=1  also go where the known faults are (every switch
//                      of KnownFaultSwitches on), to see whether their fixes hold
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "flow_key_generator.h"
#include "flow_keys.h"
#include "flow_run.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

KnownFaultSwitches Switches() {
  if (std::getenv("QDX_FLOW_KNOWN_FAULTS") == nullptr) return KnownFaultSwitches{};
  return KnownFaultSwitches{true, true, true};
}
const KnownFaultSwitches kSwitches = Switches();

using Clock = std::chrono::steady_clock;

struct FlowSettings {
  std::uint64_t seed = 0;
  double seconds = 12;
  long maxRuns = -1;
  std::string replayKeys;
  double reduceSeconds = 20;
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

FlowSettings SettingsFromEnvironment() {
  FlowSettings settings;
  const std::string seed = Environment("QDX_FLOW_SEED");
  settings.seed = seed.empty() ? (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()
                               : std::stoull(seed);
  if (const std::string seconds = Environment("QDX_FLOW_SECONDS"); !seconds.empty()) settings.seconds = std::stod(seconds);
  if (const std::string runs = Environment("QDX_FLOW_RUNS"); !runs.empty()) settings.maxRuns = std::stol(runs);
  if (const std::string reduce = Environment("QDX_FLOW_REDUCE_SECONDS"); !reduce.empty()) settings.reduceSeconds = std::stod(reduce);
  settings.replayKeys = Environment("QDX_FLOW_KEYS");
  return settings;
}

// The seed of run `index`: the first run has the given seed itself, so that
// a failing run's printed seed replays it with QDX_FLOW_RUNS=1.
std::uint64_t RunSeed(std::uint64_t seed, long index) {
  return index == 0 ? seed : MixedSeed(seed, static_cast<std::uint64_t>(index));
}

// What a sanitizer report or the watchdog prints beside its own report.
struct CurrentRun {
  std::atomic<std::uint64_t> seed{0};
  std::atomic<long> start{0};
  std::atomic<const RandomUserTerminal*> terminal{nullptr};
  std::atomic<long long> startedAt{0};  // steady clock ticks of the current start; 0 between starts
};
CurrentRun gCurrent;

[[maybe_unused]] void PrintCurrentRun() {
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
void OnCrash(int signalNumber) {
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

void WatchForCrashes() {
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
      if (startedAt != 0 && Clock::now().time_since_epoch().count() - startedAt >
                                std::chrono::duration_cast<Clock::duration>(limit).count()) {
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

// The rows of the screen that show anything, numbered.
std::string ShownRows(const Frame& frame) {
  std::string rows;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = RowText(frame, row);
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    rows += (row < 10 ? "   " : "  ") + std::to_string(row) + " |" + text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
  }
  return rows;
}

struct FailingRun {
  std::uint64_t seed = 0;
  std::vector<KeyList> starts;  // keys of every start up to the failing one
  FlowFailure failure;
};

// The keys of one run, replayed on plain scripted terminals in a fresh
// directory; the first fault, if any.
std::optional<FlowFailure> Replay(const std::vector<KeyList>& starts, FlowFigures& figures, std::string* lastScreen = nullptr) {
  FlowRun run(kSwitches);
  for (const KeyList& keys : starts) {
    ScriptedTerminal terminal;
    terminal.Keys(keys);
    std::optional<FlowFailure> failure = run.Start(terminal, figures);
    if (lastScreen != nullptr) {
      const auto& screens = terminal.framesAtKey();
      *lastScreen = ShownRows(screens.empty() ? terminal.lastFrame() : screens.back());
    }
    if (failure) return failure;
  }
  return std::nullopt;
}

bool StillFails(const std::vector<KeyList>& starts, const std::string& kind) {
  FlowFigures ignored;
  const std::optional<FlowFailure> failure = Replay(starts, ignored);
  return failure && failure->kind == kind;
}

// The failing run with as few keys as the time allows: earlier starts left
// out where they are not needed, then pieces of the keys, halving their size.
std::vector<KeyList> Shortened(std::vector<KeyList> starts, const std::string& kind, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (std::size_t i = 0; i + 1 < starts.size() && Clock::now() < deadline;) {
    std::vector<KeyList> fewer = starts;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
    if (StillFails(fewer, kind)) {
      starts = fewer;
    } else {
      ++i;
    }
  }
  for (std::size_t s = starts.size(); s-- > 0;) {
    for (std::size_t piece = std::max<std::size_t>(starts[s].size() / 2, 1); piece >= 1 && Clock::now() < deadline; piece /= 2) {
      for (std::size_t at = 0; at < starts[s].size() && Clock::now() < deadline;) {
        std::vector<KeyList> fewer = starts;
        KeyList& keys = fewer[s];
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(at),
                   keys.begin() + static_cast<std::ptrdiff_t>(std::min(at + piece, keys.size())));
        if (StillFails(fewer, kind)) {
          starts = fewer;
        } else {
          at += piece;
        }
      }
      if (piece == 1) break;
    }
  }
  return starts;
}

std::string StartsNotation(const std::vector<KeyList>& starts) {
  std::string text;
  for (std::size_t i = 0; i < starts.size(); ++i) text += (i == 0 ? "" : "{Next}") + KeyNotation(starts[i]);
  return text;
}

std::vector<KeyList> StartsOfNotation(const std::string& text) {
  std::vector<KeyList> starts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t next = text.find("{Next}", begin);
    starts.push_back(KeysOfNotation(text.substr(begin, next == std::string::npos ? std::string::npos : next - begin)));
    if (next == std::string::npos) return starts;
    begin = next + 6;
  }
}

std::string Report(const FailingRun& failing, double reduceSeconds) {
  std::string report = "run seed " + std::to_string(failing.seed) + " (replay: QDX_FLOW_SEED=" + std::to_string(failing.seed) +
                       " QDX_FLOW_RUNS=1): " + failing.failure.kind + "\n  " + failing.failure.detail + "\n";
  std::string keys = StartsNotation(failing.starts);
  if (keys.size() > 3000) keys = keys.substr(0, 1500) + " ... " + keys.substr(keys.size() - 1500);
  report += "  keys: " + keys + "\n";
  const std::vector<KeyList> shortest = Shortened(failing.starts, failing.failure.kind, reduceSeconds);
  FlowFigures ignored;
  std::string screen;
  const std::optional<FlowFailure> again = Replay(shortest, ignored, &screen);
  report += "  shortened (QDX_FLOW_KEYS='" + StartsNotation(shortest) + "'):\n  " + (again ? again->detail : "(no longer fails)") +
            "\n  the screen before the last key:\n" + screen;
  return report;
}

// One run made by the random user from `seed`; the failing run, if any.
std::optional<FailingRun> RandomRun(std::uint64_t seed, FlowFigures& figures) {
  FlowRandom random(seed);
  FlowRun run(kSwitches);
  FailingRun record;
  record.seed = seed;
  gCurrent.seed = seed;
  const int starts = random.Between(1, 4);
  for (int start = 0; start < starts; ++start) {
    const std::size_t budget = static_cast<std::size_t>(random.Chance(15) ? random.Between(400, 2500) : random.Between(10, 400));
    RandomUserTerminal terminal(FlowKeyGenerator(random.Next(), run.ListedEntries(), kSwitches), budget);
    gCurrent.start = start;
    gCurrent.terminal = &terminal;
    gCurrent.startedAt = Clock::now().time_since_epoch().count();
    std::optional<FlowFailure> failure = run.Start(terminal, figures);
    gCurrent.startedAt = 0;
    gCurrent.terminal = nullptr;
    record.starts.push_back(terminal.keysTyped());
    if (failure) {
      record.failure = *failure;
      return record;
    }
  }
  return std::nullopt;
}

void PrintFigures(const FlowFigures& figures, long runs, double seconds, long failures) {
  std::printf(
      "flow harness: %ld runs, %ld starts of the program, %ld keys in %.0f s; files checked: %ld saved by the edit, "
      "%ld written by the wizard (%ld more left unfinished); %ld refused files, %ld starts ended by the keys; %ld failing runs\n",
      runs, figures.starts, figures.keys, seconds, figures.editsSaved, figures.wizardFilesWritten,
      figures.wizardFilesUnfinished, figures.fatalEnds, figures.keysRanOut, failures);
}

TEST(FlowHarness, RandomKeysNeverLoseAFileNorWriteOneThatDoesNotReadBackTheSame) {
  const FlowSettings settings = SettingsFromEnvironment();
  WatchForCrashes();
  Watchdog watchdog(std::chrono::seconds(60));

  if (!settings.replayKeys.empty()) {
    FlowFigures figures;
    std::string screen;
    const std::optional<FlowFailure> failure = Replay(StartsOfNotation(settings.replayKeys), figures, &screen);
    EXPECT_FALSE(failure) << failure->kind << "\n" << failure->detail << "\nlast screen:\n" << screen;
    return;
  }

  std::printf("flow harness: seed %llu, %.0f s\n", static_cast<unsigned long long>(settings.seed), settings.seconds);
  const auto began = Clock::now();
  const auto deadline = began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
  FlowFigures figures;
  std::map<std::string, FailingRun> failures;  // the first run of each kind of fault
  std::map<std::string, long> failureCounts;
  long failingRuns = 0;
  long runs = 0;
  for (; Clock::now() < deadline && (settings.maxRuns < 0 || runs < settings.maxRuns); ++runs) {
    const std::uint64_t seed = RunSeed(settings.seed, runs);
    if (std::optional<FailingRun> failing = RandomRun(seed, figures)) {
      ++failingRuns;
      ++failureCounts[failing->failure.kind];
      failures.emplace(failing->failure.kind, *failing);
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  PrintFigures(figures, runs, seconds, failingRuns);
  for (const auto& [kind, failing] : failures) {
    ADD_FAILURE() << failureCounts[kind] << " failing runs of this kind, the first:\n" << Report(failing, settings.reduceSeconds);
  }
  EXPECT_GT(figures.editsSaved + figures.wizardFilesWritten, 0) << "no file was written: the random user goes nowhere";
}

}  // namespace
