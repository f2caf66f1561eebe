// The whole program fed random keys on the scripted terminal, checked after
// every start for files lost, changed behind the user's back, or written in a
// form that does not read back the same. Every run is made from one seed and
// is replayed from it; a failing run is shortened to the fewest keys that
// still show the fault.
//
//   QDX_FLOW_SECONDS   how long to run (default 12)
//   QDX_FLOW_SEED      the seed of the first run (default 1, so that the test
//                      command is the same every time; "random" for a new one)
//   QDX_FLOW_RUNS      at most this many runs (QDX_FLOW_RUNS=1 with the seed of
//                      a failing run replays exactly that run)
//   QDX_FLOW_KEYS      replay these keys instead, in the notation printed on a
//                      failure; {Next} separates the starts of the program
//   QDX_FLOW_REDUCE_SECONDS  time for shortening one failure (default 20)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "flow_crash_watch.h"
#include "flow_key_generator.h"
#include "flow_keys.h"
#include "flow_replay.h"
#include "flow_run.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FlowSettings {
  std::uint64_t seed = 1;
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
  if (seed == "random") {
    settings.seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  } else if (!seed.empty()) {
    settings.seed = std::stoull(seed);
  }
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



struct FailingRun {
  std::uint64_t seed = 0;
  std::vector<KeyList> starts;  // keys of every start up to the failing one
  FlowFailure failure;
};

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
  FlowRun run;
  FailingRun record;
  record.seed = seed;
  gCurrent.seed = seed;
  const int starts = random.Between(1, 4);
  for (int start = 0; start < starts; ++start) {
    // Now and then an edit that changes nothing: the entry, T or S, then Enter only.
    KeyList keys;
    if (random.Chance(12) && run.ListedEntries() > 0) {
      keys = {"x", std::to_string(random.Between(1, run.ListedEntries())), kEnterKey, random.Chance(50) ? "T" : "S", kEnterKey};
      keys.resize(keys.size() + 300, kEnterKey);
    }
    const std::size_t budget = !keys.empty()          ? keys.size()
                               : random.Chance(15) ? static_cast<std::size_t>(random.Between(400, 2500))
                                                   : static_cast<std::size_t>(random.Between(10, 400));
    // Now and then the run is ended by a signal instead: the terminal went
    // away, the system ends it, or the user's own Ctrl-C.
    static const std::vector<std::string> kSignals{kHangUpKey, kHangUpKey, kTerminateKey, kInterruptKey};
    const std::string endingSignal =
        keys.empty() && random.Chance(15) ? kSignals[static_cast<std::size_t>(random.Below(4))] : std::string();
    RandomUserTerminal terminal(FlowKeyGenerator(random.Next(), run.ListedEntries()), budget, endingSignal);
    terminal.Keys(keys);
    gCurrent.start = start;
    gCurrent.terminal = &terminal;
    gCurrent.startedAt = Clock::now().time_since_epoch().count();
    std::optional<FlowFailure> failure = run.Start(terminal, figures, IsUnchangedEdit(keys));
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
      "%ld written by the wizard (%ld more left unfinished); %ld edits that changed nothing; %ld files cut inside "
      "their load cases finished by the edit; %ld refused files, %ld starts ended by a signal (%ld rescue copies), "
      "%ld starts ended by the keys; %ld failing runs\n",
      runs, figures.starts, figures.keys, seconds, figures.editsSaved, figures.wizardFilesWritten,
      figures.wizardFilesUnfinished, figures.unchangedEdits, figures.cutFilesFinished, figures.fatalEnds, figures.signalEnds, figures.rescueCopies, figures.keysRanOut, failures);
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
  std::fflush(stdout);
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

namespace {

// The seeded frames are what the harness takes them for: a frame meant to be
// whole must not be refused or cut (the harness would then never check its
// edits), and the damaged ones are refused with the message it expects.
TEST(FlowFiles, TheSeededFramesReadAsTheHarnessExpects) {
  const std::map<std::string, LoadCaseEnd> kOpened{
      {"WIZARD.QDX", LoadCaseEnd::complete},   {"BIG.QDX", LoadCaseEnd::complete},
      {"piccolo.qdx", LoadCaseEnd::complete},  {"UNIX.QDX", LoadCaseEnd::complete},
      {"VIRGOLE.QDX", LoadCaseEnd::complete},  {"CHIUSO.QDX", LoadCaseEnd::complete},
      {"MEZZO.QDX", LoadCaseEnd::noLoadCase},  {"TRONCO.QDX", LoadCaseEnd::lastCaseDropped},
  };
  for (const auto& [name, bytes] : OddFrames()) {
    if (!HasDataFileExtension(name)) continue;
    try {
      const LenientInputData read = ParseInputDataFileLeniently(bytes, name);
      ASSERT_TRUE(kOpened.count(name)) << name << " is read, but the harness expects it refused";
      EXPECT_EQ(read.loadCaseEnd, kOpened.at(name)) << name;
    } catch (const FatalError& error) {
      ASSERT_TRUE(SeededRefusals().count(name)) << name << ": " << error.what();
      EXPECT_EQ(error.what(), SeededRefusals().at(name));
    }
  }
}

// The harness prints keys for a replay: whatever it prints must replay the
// same keys, runs of one key and braces included.
TEST(FlowKeys, TheNotationOfAnyKeysReadsBackAsTheSameKeys) {
  FlowRandom random(2026);
  for (int list = 0; list < 200; ++list) {
    KeyList keys;
    const int length = random.Between(0, 40);
    while (static_cast<int>(keys.size()) < length) {
      const std::string key = random.Chance(60) ? std::string(1, static_cast<char>(random.Between(1, 255)))
                              : random.Chance(50) ? std::string(1, random.OneOf("{}x*\r "))
                                                  : ExtendedKey(static_cast<char>(random.Between(0, 255)));
      keys.insert(keys.end(), static_cast<std::size_t>(random.Chance(20) ? random.Between(2, 9) : 1), key);
    }
    const std::string notation = KeyNotation(keys);
    EXPECT_EQ(KeysOfNotation(notation), keys) << notation;
  }
  EXPECT_EQ(KeyNotation({"0", kEnterKey, "T", kEnterKey, kEnterKey, kEnterKey, kEnterKey, "{", kDeleteKey}),
            "0{Enter}T{Enter*4}{{{Del}");
}

}  // namespace
