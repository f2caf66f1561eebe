// The check's rules side by side on helper threads: every task runs once,
// a task's exception reaches the caller as in order once all have ended, and
// the findings are those of the check in order, on frames with findings of
// every kind and on the large families.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "check/check_threads.h"
#include "check/frame_check.h"
#include "check_fixtures.h"
#include "frame_families.h"
#include "frame_sketch.h"
#include "model/input_data_file.h"
#include "structure/numeric_frame.h"

namespace {

TEST(CheckTasks, EachRunsOnceWhateverTheThreads) {
  struct Case {
    std::size_t tasks;
    int threads;
  };
  for (const Case c : {Case{0, 4}, Case{1, 4}, Case{5, 1}, Case{5, 2}, Case{3, 8}, Case{40, 4}}) {
    std::vector<std::atomic<int>> runs(c.tasks);
    RunCheckTasks(c.tasks, [&](std::size_t task) { ++runs[task]; }, c.threads);
    for (std::size_t task = 0; task < c.tasks; ++task) {
      EXPECT_EQ(runs[task].load(), 1) << "task " << task << " of " << c.tasks << " on " << c.threads;
    }
  }
}

// Tasks 3 and 6 of ten throw; each task takes a little while, so that other
// threads are inside theirs when the first throws.
struct FailingTasks {
  std::atomic<int> running{0};
  std::vector<std::atomic<bool>> ended = std::vector<std::atomic<bool>>(10);

  void Run(std::size_t task) {
    ++running;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    --running;
    if (task == 3) throw std::bad_alloc();
    if (task == 6) throw std::runtime_error("task 6");
    ended[task] = true;
  }
};

TEST(CheckTasks, TheFirstTaskThatThrowsReachesTheCallerOnceAllHaveEnded) {
  for (const int threads : {1, 2, 4}) {
    FailingTasks tasks;
    EXPECT_THROW(RunCheckTasks(10, [&](std::size_t task) { tasks.Run(task); }, threads), std::bad_alloc)
        << threads << " threads";
    EXPECT_EQ(tasks.running.load(), 0) << threads << " threads";
    for (std::size_t task = 0; task < 3; ++task) EXPECT_TRUE(tasks.ended[task]) << task;
    if (threads == 1) {
      // In order, nothing after the failure runs.
      for (std::size_t task = 4; task < 10; ++task) EXPECT_FALSE(tasks.ended[task]) << task;
    }
  }
}

// The check's steps run one after another on the same helpers; a step that
// threw leaves nothing behind for the next.
TEST(CheckTasks, ACrewRunsItsStepsOneAfterAnother) {
  CheckCrew crew(3);
  std::vector<std::atomic<int>> runs(6);
  const CheckTask failing = [](std::size_t task) {
    if (task == 1) throw std::runtime_error("step 1");
  };
  EXPECT_THROW(crew.Run(4, failing), std::runtime_error);
  crew.Run(6, [&](std::size_t task) { ++runs[task]; });
  crew.Run(6, [&](std::size_t task) { runs[task] += 10; });
  for (std::size_t task = 0; task < runs.size(); ++task) EXPECT_EQ(runs[task].load(), 11) << task;
}

TEST(CheckTasks, TheThreadsOfAFramePayForThemselves) {
  EXPECT_EQ(ThreadsForCheck({.threads = 1}, 1'000'000), 1);
  EXPECT_EQ(ThreadsForCheck({.threads = 3}, 10), 3);
  EXPECT_EQ(ThreadsForCheck({}, 10), 1);
  EXPECT_GE(ThreadsForCheck({}, 1'000'000), 1);
  EXPECT_LE(ThreadsForCheck({}, 1'000'000), 4);
}

// Both checks of the frame of `bytes`, on the threads `setting` gives.
struct ChecksOnThreads {
  std::vector<Finding> whole;
  std::vector<Finding> lettingGo;
  std::vector<Finding> buildingNumbers;  // letting go, the numbers built beside the first rules
};

ChecksOnThreads CheckOnThreads(const std::string& bytes, const CheckThreads& setting) {
  FrameLines lines;
  FrameModel model = ParseInputDataFile(bytes, "PROVA.QDX", &lines);
  const NumericFrame numeric = BuildNumericFrame(model, FrameLoads::leftOut);
  ChecksOnThreads checks;
  checks.whole = CheckFrame(model, lines, numeric, setting);
  FrameModel copy = model;
  checks.lettingGo = CheckFrameLettingGo(std::move(model), lines, numeric, setting);
  checks.buildingNumbers = CheckFrameLettingGo(std::move(copy), lines, setting);
  return checks;
}

constexpr CheckThreads kInOrder{.threads = 1};
constexpr CheckThreads kOnThreads{.threads = 3};

// A portal with findings of every group of rules: a reference out of range
// (the nodal load on node 9), values (a restraint code, a member load of
// zeros), geometry (coincident nodes, so a member of no length) and free
// motions.
TEST(CheckOnThreads, FindsWhatTheCheckInOrderFindsOfEveryKind) {
  const std::string bytes =
      FileOf(WithLines(FixedPortalLines(), {{8, "000"}, {12, "0"}, {17, "1c1"}, {36, " 9 "}, {42, " 0 "}}));
  const std::string leftOut = " (la prova ha tralasciato i dati non validi)";
  const std::vector<Finding> expected = {
      Error(8, "il telaio è labile: l'asta 1 può traslare in direzione x" + leftOut),
      Error(8, "il telaio è labile: l'asta 1 può traslare in direzione y" + leftOut),
      Error(8, "il telaio è labile: l'asta 1 può ruotare attorno al punto (0; 0), il nodo 1, e altri 3 moti liberi" +
                   leftOut),
      Warning(12, "il nodo 3 sta nello stesso punto del nodo 2"),
      Error(17, "il nodo 4 ha il codice di vincolo \"1c1\": servono tre caratteri, ciascuno 0, 1 o C"),
      Error(27, "l'asta 2 collega i nodi 2 e 3, che stanno nello stesso punto"),
      Error(36, "il carico concentrato 1 dello schema di carico 1 è sul nodo 9, ma i nodi sono 4"),
      Warning(41, "il carico distribuito 1 dello schema di carico 1 è nullo in ogni componente"),
  };
  for (const CheckThreads setting : {kInOrder, kOnThreads}) {
    const ChecksOnThreads checks = CheckOnThreads(bytes, setting);
    EXPECT_EQ(checks.whole, expected) << setting.threads << " threads";
    EXPECT_EQ(checks.lettingGo, expected) << setting.threads << " threads";
    EXPECT_EQ(checks.buildingNumbers, expected) << setting.threads << " threads";
  }
}

// On threads the stiffnesses' spread is worked out beside the kinematic test:
// its warning stands only when the frame is no mechanism.
TEST(CheckOnThreads, WarnsOfTheSpreadOnlyWhenTheFrameIsNoMechanism) {
  const auto shortTip = [](const std::string& clamp) {
    return InputDataFileBytes(ModelOf(FrameSketch{
        {{"0", "0", clamp, ""}, {"6", "0", "000", ""}, {"6.002", "0", "000", ""}}, {}, {Beam(1, 2), Beam(2, 3)}}));
  };
  const std::vector<Finding> spread = {
      Warning(23, "il telaio è mal condizionato: al nodo 2 l'asta 2 è 1.9E+08 volte più rigida dell'asta 1, e "
                  "un'analisi in precisione singola ne perderebbe le cifre")};
  const std::vector<Finding> motion = {
      Error(8, "il telaio è labile: il corpo formato dalle aste 1 e 2 può ruotare attorno al punto (0; 0), il nodo 1")};
  for (const CheckThreads setting : {kInOrder, kOnThreads}) {
    for (const auto& [bytes, expected] : {std::pair{shortTip("111"), spread}, std::pair{shortTip("110"), motion}}) {
      const ChecksOnThreads checks = CheckOnThreads(bytes, setting);
      EXPECT_EQ(checks.whole, expected) << setting.threads << " threads";
      EXPECT_EQ(checks.lettingGo, expected) << setting.threads << " threads";
      EXPECT_EQ(checks.buildingNumbers, expected) << setting.threads << " threads";
    }
  }
}

TEST(CheckOnThreads, FindsWhatTheCheckInOrderFindsOnTheLargeFamilies) {
  for (const FrameFamily& family : FrameFamilies()) {
    const std::string bytes = InputDataFileBytes(family.make(1));
    const ChecksOnThreads inOrder = CheckOnThreads(bytes, kInOrder);
    const ChecksOnThreads onThreads = CheckOnThreads(bytes, kOnThreads);
    EXPECT_EQ(onThreads.whole, inOrder.whole) << family.name;
    EXPECT_EQ(onThreads.lettingGo, inOrder.lettingGo) << family.name;
    EXPECT_EQ(onThreads.buildingNumbers, inOrder.lettingGo) << family.name;
    EXPECT_EQ(inOrder.lettingGo, inOrder.whole) << family.name;
    EXPECT_EQ(inOrder.buildingNumbers, inOrder.whole) << family.name;
  }
}

}  // namespace
