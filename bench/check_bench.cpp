// The frame check of the large frame, against the read of the same file.
// After the benchmarks a summary gives the ratios check / read and
// (read with lines + check) / read, the whole of `qdxedit --check`.
// Run: build/bench/check_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "check/frame_check.h"
#include "large_frame.h"
#include "model/input_data_file.h"

namespace {

namespace fs = std::filesystem;

// The large file, written once in a private temporary directory, and read once
// with its lines for the check alone.
class CheckBench {
 public:
  CheckBench() {
    std::string pattern = (fs::temp_directory_path() / "qdx-check-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    directory_ = pattern;
    WriteInputDataFile(file(), LargeFrame());
    model_ = ReadInputDataFile(file(), &lines_);
  }
  ~CheckBench() { fs::remove_all(directory_); }
  std::string file() const { return (directory_ / "GRANDE.QDX").string(); }
  const FrameModel& model() const { return model_; }
  const FrameLines& lines() const { return lines_; }

 private:
  fs::path directory_;
  FrameModel model_;
  FrameLines lines_;
};

CheckBench& Bench() {
  static CheckBench bench;
  return bench;
}

void Read() { benchmark::DoNotOptimize(ReadInputDataFile(Bench().file())); }
void Check() { benchmark::DoNotOptimize(CheckFrame(Bench().model(), Bench().lines())); }
void ReadAndCheck() {
  FrameLines lines;
  const FrameModel model = ReadInputDataFile(Bench().file(), &lines);
  benchmark::DoNotOptimize(CheckFrame(model, lines));
}

void BM_ReadInputDataFile(benchmark::State& state) {
  for (auto _ : state) Read();
}
void BM_CheckFrame(benchmark::State& state) {
  for (auto _ : state) Check();
}
void BM_ReadWithLinesAndCheck(benchmark::State& state) {
  for (auto _ : state) ReadAndCheck();
}

BENCHMARK(BM_ReadInputDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWithLinesAndCheck)->Unit(benchmark::kMillisecond);

// The fastest of a few runs, in milliseconds: the least disturbed by the
// other work of the machine.
double FastestMilliseconds(const std::function<void()>& run) {
  constexpr int kRuns = 15;
  double fastest = 1e300;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    fastest = std::min(fastest, took.count());
  }
  return fastest;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double read = FastestMilliseconds(Read);
  const double check = FastestMilliseconds(Check);
  const double whole = FastestMilliseconds(ReadAndCheck);
  std::printf("read %.2f ms, check %.2f ms (%.2f times the read), read with lines and check %.2f ms (%.2f times)\n",
              read, check, check / read, whole, whole / read);
  std::printf("findings: %zu\n", CheckFrame(Bench().model(), Bench().lines()).size());
  return 0;
}
