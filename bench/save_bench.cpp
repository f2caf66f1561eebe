// (read + save) of an edit against a durable copy of the same file, with the
// read and the save in a fresh process each round (save_once), as a real run
// has them: a save meets a heap whose pages it touches for the first time.
// The rounds interleave the copy and the run; the counters are medians:
//   read_ms, save_ms, durable_copy_ms, ratio = (read + save) / durable copy,
//   save_peak_per_file = growth of the peak resident memory during the save / file.
// Run: build-bench/bench/save_bench
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_copies.h"
#include "interleaved.h"
#include "large_frame.h"
#include "model/input_data_file.h"

namespace {

namespace fs = std::filesystem;

struct SaveRun {
  double readMs = 0;
  double saveMs = 0;
  double peakGrowthBytes = 0;
};

SaveRun RunSaveOnce(const std::string& source, const std::string& saved) {
  const std::string command = std::string(QDX_SAVE_ONCE) + " '" + source + "' '" + saved + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen");
  SaveRun run;
  const int read = std::fscanf(pipe, "%lf %lf %lf", &run.readMs, &run.saveMs, &run.peakGrowthBytes);
  if (::pclose(pipe) != 0 || read != 3) throw std::runtime_error("save_once failed");
  return run;
}

double TimedMs(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReadAndSaveAgainstDurableCopy(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  std::string pattern = (fs::temp_directory_path() / "qdx-save-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  const fs::path directory = pattern;
  const std::string source = (directory / "GRANDE.QDX").string();
  const std::string saved = (directory / "SALVATO.QDX").string();
  const std::string copy = (directory / "COPIA.QDX").string();
  WriteInputDataFile(source, LargeFrame(scale));
  WriteInputDataFile(saved, ReadInputDataFile(source));
  PlainCopy(source, copy);
  std::vector<double> reads, saves, copies, ratios, peaks;
  for (auto _ : state) {
    const double copyMs = TimedMs([&] { DurableCopy(source, copy); });
    const SaveRun run = RunSaveOnce(source, saved);
    copies.push_back(copyMs);
    reads.push_back(run.readMs);
    saves.push_back(run.saveMs);
    ratios.push_back((run.readMs + run.saveMs) / copyMs);
    peaks.push_back(run.peakGrowthBytes);
    state.SetIterationTime((run.readMs + run.saveMs) / 1e3);
  }
  const double fileBytes = static_cast<double>(fs::file_size(source));
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["read_ms"] = Median(reads);
  state.counters["save_ms"] = Median(saves);
  state.counters["durable_copy_ms"] = Median(copies);
  state.counters["ratio"] = Median(ratios);
  state.counters["save_peak_per_file"] = Median(peaks) / fileBytes;
  fs::remove_all(directory);
}

BENCHMARK(BM_ReadAndSaveAgainstDurableCopy)
    ->Arg(1)->Arg(4)->Arg(16)->Arg(64)
    ->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
