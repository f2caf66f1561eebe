// Reading and writing a large input data file, against a plain copy of the
// same bytes (read whole, written and flushed to the disk, as a save does).
// After the benchmarks a summary gives the ratio (read + write) / copy and the
// peak heap memory of a read against the file size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "heap_counter.h"
#include "large_frame.h"
#include "model/input_data_file.h"
#include "model/safe_save.h"

namespace {

namespace fs = std::filesystem;

// The large file, made once in a private temporary directory.
class BenchFiles {
 public:
  BenchFiles() {
    std::string pattern = (fs::temp_directory_path() / "qdx-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    directory_ = pattern;
    model_ = LargeFrame();
    WriteInputDataFile(source(), model_);
  }
  ~BenchFiles() { fs::remove_all(directory_); }
  std::string source() const { return (directory_ / "GRANDE.QDX").string(); }
  std::string written() const { return (directory_ / "SCRITTO.QDX").string(); }
  std::string copy() const { return (directory_ / "COPIA.QDX").string(); }
  const FrameModel& model() const { return model_; }

 private:
  fs::path directory_;
  FrameModel model_;
};

BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

std::string ReadBytes(const std::string& fileName) {
  const int descriptor = ::open(fileName.c_str(), O_RDONLY);
  const auto size = static_cast<std::size_t>(fs::file_size(fileName));
  std::string bytes(size, '\0');
  std::size_t held = 0;
  while (held < size) {
    const ssize_t got = ::read(descriptor, bytes.data() + held, size - held);
    if (got <= 0) break;
    held += static_cast<std::size_t>(got);
  }
  ::close(descriptor);
  return bytes;
}

void WriteBytesFlushed(const std::string& fileName, const std::string& bytes) {
  const int descriptor = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  ::fsync(descriptor);
  ::close(descriptor);
}

void Read() {
  FrameModel model = ReadInputDataFile(Files().source());
  benchmark::DoNotOptimize(model);
}
void Write() { WriteInputDataFile(Files().written(), Files().model()); }
void PlainCopy() { WriteBytesFlushed(Files().copy(), ReadBytes(Files().source())); }

void SetFileBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(Files().source())));
}

void BM_ReadInputDataFile(benchmark::State& state) {
  for (auto _ : state) Read();
  SetFileBytes(state);
}
void BM_WriteInputDataFile(benchmark::State& state) {
  for (auto _ : state) Write();
  SetFileBytes(state);
}
void BM_PlainCopy(benchmark::State& state) {
  for (auto _ : state) PlainCopy();
  SetFileBytes(state);
}
void BM_ParseInMemory(benchmark::State& state) {
  const std::string bytes = ReadBytes(Files().source());
  for (auto _ : state) {
    FrameModel model = ParseInputDataFile(bytes, "GRANDE.QDX");
    benchmark::DoNotOptimize(model);
  }
  SetFileBytes(state);
}
void BM_FormatInMemory(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes = InputDataFileBytes(Files().model());
    benchmark::DoNotOptimize(bytes);
  }
  SetFileBytes(state);
}
// The save alone, with the bytes made already: what a write costs beyond formatting.
void BM_SafeSaveOnly(benchmark::State& state) {
  const std::string bytes = InputDataFileBytes(Files().model());
  for (auto _ : state) SafeSave(Files().written(), bytes);
  SetFileBytes(state);
}

BENCHMARK(BM_ReadInputDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteInputDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeSaveOnly)->Unit(benchmark::kMillisecond);

// The best of several runs, in milliseconds.
double BestMilliseconds(const std::function<void()>& operation) {
  double best = 1e300;
  for (int run = 0; run < 7; ++run) {
    const auto begin = std::chrono::steady_clock::now();
    operation();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    best = std::min(best, took.count());
  }
  return best;
}

void PrintSummary() {
  const BenchFiles& files = Files();
  const double fileBytes = static_cast<double>(fs::file_size(files.source()));
  const double read = BestMilliseconds(Read);
  const double write = BestMilliseconds(Write);
  const double copy = BestMilliseconds(PlainCopy);
  heap_counter::Start();
  Read();
  const double peak = static_cast<double>(heap_counter::PeakSinceStart());
  std::printf("\nfile: %d nodes, %d members, %d crossbeams, %d sections, %d load cases; %.1f MB\n",
              files.model().nodeCount(), files.model().memberCount(), files.model().crossbeamCount(),
              files.model().sectionCount(), files.model().loadCaseCount(), fileBytes / 1e6);
  std::printf("read %.2f ms, write %.2f ms, plain copy %.2f ms (best of 7)\n", read, write, copy);
  std::printf("(read + write) / copy = %.2f\n", (read + write) / copy);
  std::printf("peak heap of a read: %.1f MB = %.2f x the file size\n", peak / 1e6, peak / fileBytes);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
