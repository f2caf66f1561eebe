// What the report after an edit costs on the large frame: the history taken
// when the file is read, and the search for the references that a node
// inserted as number 1 (which shifts every node reference) left naming other
// records, against the frame check that runs after every edit anyway.
// Run: build-bench/bench/reference_changes_bench
#include <benchmark/benchmark.h>

#include <cstdio>

#include "check/frame_check.h"
#include "check/reference_changes.h"
#include "fastest_run.h"
#include "large_frame.h"
#include "model/edit_history.h"
#include "model/input_data_file.h"

namespace {

struct Edited {
  FrameModel model = LargeFrame();
  FrameLines lines;
  EditHistory history;
  Edited() {
    model = ParseInputDataFile(InputDataFileBytes(model), "GRANDE.QDX", &lines);
    history = HistoryOf(model);
    model.nodes.InsertBehind(0, Node{"0", "0", "111", ""});
    NoteNodeAction(history, RecordAction::inserted, 1, model);
  }
};

Edited& Frame() {
  static Edited edited;
  return edited;
}

void TakeHistory() { benchmark::DoNotOptimize(HistoryOf(Frame().model)); }
void FindChanged() { benchmark::DoNotOptimize(FindChangedReferences(Frame().model, Frame().history)); }
void Check() { benchmark::DoNotOptimize(CheckFrame(Frame().model, Frame().lines)); }

void BM_HistoryOf(benchmark::State& state) {
  for (auto _ : state) TakeHistory();
}
void BM_FindChangedReferences(benchmark::State& state) {
  for (auto _ : state) FindChanged();
}
void BM_CheckFrame(benchmark::State& state) {
  for (auto _ : state) Check();
}
BENCHMARK(BM_HistoryOf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindChangedReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckFrame)->Unit(benchmark::kMillisecond);

constexpr int kRuns = 15;

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double check = FastestMilliseconds(Check, kRuns);
  const double history = FastestMilliseconds(TakeHistory, kRuns);
  const double changed = FastestMilliseconds(FindChanged, kRuns);
  std::printf("check %.2f ms; history %.2f ms (%.3f times the check), changed references %.2f ms (%.3f times)\n",
              check, history, history / check, changed, changed / check);
  return 0;
}
