// Reading and writing a large input data file, against copies of the same
// bytes that do not look at them. First the Google Benchmark rows at the
// frame's own size; then, at 1, 4 and 16 times the frame, every operation
// repeated in interleaved rounds (Google Benchmark runs one benchmark to its
// end before the next, so a change in the machine's load would fall on one
// side of a ratio only), and a table of medians and ratios.
//   input_data_bench [--table_only] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_copies.h"
#include "fresh_process.h"
#include "heap_counter.h"
#include "interleaved.h"
#include "large_frame.h"
#include "program_flags.h"
#include "model/input_data_file.h"
#include "model/safe_save.h"

namespace {

namespace fs = std::filesystem;

// The large file of one scale, made in a private temporary directory.
class BenchFiles {
 public:
  // All three files exist before anything is measured, so each timed write or copy meets a file
  // already there. The methods and benchmarks only read source(); written() and copy() are the
  // targets that get replaced.
  explicit BenchFiles(int scale) : model_(LargeFrame(scale)) {
    std::string pattern = (fs::temp_directory_path() / "qdx-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the mutable string; only after that does it name
    // the directory.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    directory_ = pattern;
    WriteInputDataFile(source(), model_);
    WriteInputDataFile(written(), model_);
    PlainCopy(source(), copy());
  }
  ~BenchFiles() { fs::remove_all(directory_); }
  // The destructor deletes the directory, so a copy would remove the files while the other object
  // still uses them.
  BenchFiles(const BenchFiles&) = delete;
  BenchFiles& operator=(const BenchFiles&) = delete;

  std::string source() const { return (directory_ / "GRANDE.QDX").string(); }
  std::string written() const { return (directory_ / "SCRITTO.QDX").string(); }
  std::string copy() const { return (directory_ / "COPIA.QDX").string(); }
  const FrameModel& model() const { return model_; }
  double bytes() const { return static_cast<double>(fs::file_size(source())); }

  // The model is also destroyed inside the call, so a timed read includes freeing it.
  // DoNotOptimize keeps the compiler from dropping a result nobody uses.
  void Read() const {
    FrameModel model = ReadInputDataFile(source());
    benchmark::DoNotOptimize(model);
  }
  void Write() const { WriteInputDataFile(written(), model_); }
  // No target is passed for a write, so the helper only reads and the two write figures come back
  // as 0.
  FreshRead ReadFresh() const { return ReadInFreshProcess(QDX_READ_ONCE, source()); }

 private:
  FrameModel model_;
  fs::path directory_;
};

// Built on first use and shared by all the Google Benchmark rows; with --table_only none of them
// runs and these files are never made.
const BenchFiles& FramePlain() {
  static const BenchFiles files(1);
  return files;
}

// Called after the loop, when the iteration count is final. Every row is credited with the size of
// the source file, whatever it does with it, so that their bytes per second can be compared.
void SetFileBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FramePlain().bytes()));
}

void BM_ReadInputDataFile(benchmark::State& state) {
  for (auto _ : state) FramePlain().Read();
  SetFileBytes(state);
}
// Timed from the start of the process to its end; the CPU column is this
// process's only, the read's own time inside the new process is a counter.
void BM_ReadInFreshProcess(benchmark::State& state) {
  double readMs = 0;
  for (auto _ : state) readMs += FramePlain().ReadFresh().readWallMs;
  // The mean per iteration: three reads of 5, 6 and 7 ms give 6.
  state.counters["read_ms"] = readMs / static_cast<double>(state.iterations());
  SetFileBytes(state);
}
void BM_WriteInputDataFile(benchmark::State& state) {
  for (auto _ : state) FramePlain().Write();
  SetFileBytes(state);
}
void BM_PlainCopy(benchmark::State& state) {
  for (auto _ : state) PlainCopy(FramePlain().source(), FramePlain().copy());
  SetFileBytes(state);
}
void BM_DurableCopy(benchmark::State& state) {
  for (auto _ : state) DurableCopy(FramePlain().source(), FramePlain().copy());
  SetFileBytes(state);
}
void BM_ParseInMemory(benchmark::State& state) {
  // Loaded before the loop, so that the iterations hold parsing alone and no file access.
  const std::string bytes = ReadWholeFile(FramePlain().source());
  for (auto _ : state) {
    FrameModel model = ParseInputDataFile(bytes, "GRANDE.QDX");
    benchmark::DoNotOptimize(model);
  }
  SetFileBytes(state);
}
void BM_FormatInMemory(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes = InputDataFileBytes(FramePlain().model());
    benchmark::DoNotOptimize(bytes);
  }
  SetFileBytes(state);
}
// The save alone, with the bytes made already: what a write costs beyond formatting.
void BM_SafeSaveOnly(benchmark::State& state) {
  const std::string bytes = InputDataFileBytes(FramePlain().model());
  for (auto _ : state) SafeSave(FramePlain().written(), bytes);
  SetFileBytes(state);
}

BENCHMARK(BM_ReadInputDataFile)->Unit(benchmark::kMillisecond);
// The work happens in another process, so this one's CPU time says little about it; real time is
// what must decide the number of iterations.
BENCHMARK(BM_ReadInFreshProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteInputDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DurableCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeSaveOnly)->Unit(benchmark::kMillisecond);

// The medians of one scale, and the ratios they give.
struct ScaleResult {
  int scale = 1;
  double fileBytes = 0;
  double readWrite = 0;       // (read + write) / durable copy, wall time
  double readWriteCpu = 0;    // the same in CPU time
  double freshReadWrite = 0;  // with the read in a fresh process
  double heapPeak = 0;        // peak heap of a read / file size
  double freshPeak = 0;       // growth of a fresh process's peak resident memory / file size
  double faultsPerMegabyte = 0;
};

// Indexes the operations and their medians alike. The order is that of the printed table and of
// the forward rounds; kRows must stay last, since it is the count.
enum Row { kPlainCopy, kDurableCopy, kRead, kFreshRead, kWrite, kParse, kFormat, kSaveOnly, kRows };

// The closures hold `files`, `bytes` and `fresh` by reference, so all three must outlive the
// returned vector; MeasureScale declares them before it. Every row of the enum needs an entry
// here, because InterleavedMedians calls each one.
std::vector<Operation> Operations(const BenchFiles& files, const std::string& bytes, std::vector<FreshRead>& fresh) {
  std::vector<Operation> operations(kRows);
  operations[kPlainCopy] = {"plain copy (overwrite in place, fsync)",
                            [&] { return Timed([&] { PlainCopy(files.source(), files.copy()); }); }};
  operations[kDurableCopy] = {"durable copy (new file, fsync, rename, fsync folder)",
                              [&] { return Timed([&] { DurableCopy(files.source(), files.copy()); }); }};
  operations[kRead] = {"read (ReadInputDataFile)", [&] { return Timed([&] { files.Read(); }); }};
  // Does not go through Timed: the row shows the times the helper took around its read, without
  // the start of the process. The full record is kept in `fresh` for the process times, page
  // faults and peak memory.
  operations[kFreshRead] = {"read in a fresh process (timed inside it)", [&] {
                              fresh.push_back(files.ReadFresh());
                              return Timing{fresh.back().readWallMs, fresh.back().readCpuMs};
                            }};
  operations[kWrite] = {"write (WriteInputDataFile)", [&] { return Timed([&] { files.Write(); }); }};
  operations[kParse] = {"  parse in memory", [&] {
                          return Timed([&] {
                            FrameModel model = ParseInputDataFile(bytes, "GRANDE.QDX");
                            benchmark::DoNotOptimize(model);
                          });
                        }};
  operations[kFormat] = {"  format in memory", [&] {
                           return Timed([&] {
                             std::string formatted = InputDataFileBytes(files.model());
                             benchmark::DoNotOptimize(formatted);
                           });
                         }};
  operations[kSaveOnly] = {"  safe save of bytes made already",
                           [&] { return Timed([&] { SafeSave(files.written(), bytes); }); }};
  return operations;
}

// `field` is a pointer to a member, either double or long; the cast lets one function serve both.
template <class Field>
double MedianOf(const std::vector<FreshRead>& reads, Field field) {
  std::vector<double> values;
  for (const FreshRead& read : reads) values.push_back(static_cast<double>(read.*field));
  return Median(values);
}

// Start and PeakSinceStart work on counters shared by the whole process, so nothing else should
// allocate between them. The model is freed before the peak is read, which does no harm, as the
// peak does not fall again. Only memory from operator new is counted.
double HeapPeakOfRead(const BenchFiles& files) {
  heap_counter::Start();
  files.Read();
  return static_cast<double>(heap_counter::PeakSinceStart());
}

ScaleResult MeasureScale(int scale, int rounds) {
  const BenchFiles files(scale);
  const std::string bytes = ReadWholeFile(files.source());
  // Empty until InterleavedMedians runs the fresh read, which adds one record per round; the
  // medians taken from it have to come after that call.
  std::vector<FreshRead> fresh;
  const std::vector<Operation> operations = Operations(files, bytes, fresh);
  // RoundsFor gives odd numbers of rounds, so each median is a time really measured and not the
  // mean of two.
  const std::vector<Timing> medians = InterleavedMedians(operations, rounds);
  const double processWall = MedianOf(fresh, &FreshRead::processWallMs);
  const double processCpu = MedianOf(fresh, &FreshRead::processCpuMs);

  ScaleResult result;
  result.scale = scale;
  result.fileBytes = files.bytes();
  const Timing& durable = medians[kDurableCopy];
  // The sum of two medians, not the median of the sums. A read of 6 ms and a write of 10 ms
  // against a durable copy of 8 ms give 2.00.
  result.readWrite = (medians[kRead].wallMs + medians[kWrite].wallMs) / durable.wallMs;
  result.readWriteCpu = (medians[kRead].cpuMs + medians[kWrite].cpuMs) / durable.cpuMs;
  // Only the read is exchanged for the fresh one; the write is still the one timed in this
  // process.
  result.freshReadWrite = (medians[kFreshRead].wallMs + medians[kWrite].wallMs) / durable.wallMs;
  // One extra read after the rounds, outside the timings.
  result.heapPeak = HeapPeakOfRead(files) / result.fileBytes;
  result.freshPeak = MedianOf(fresh, &FreshRead::peakGrowthBytes) / result.fileBytes;
  // Per million bytes: 600 faults on a file of 1.5 MB give 400.
  result.faultsPerMegabyte = MedianOf(fresh, &FreshRead::minorFaults) / (result.fileBytes / 1e6);

  std::printf("\n%dx the frame: %.1f MB, %d nodes, %d members, %d load cases; medians of %d interleaved rounds\n",
              scale, result.fileBytes / 1e6, files.model().nodeCount(), files.model().memberCount(),
              files.model().loadCaseCount(), rounds);
  std::printf("  %-54s %9s %9s %8s\n", "operation", "wall ms", "CPU ms", "/durable");
  // The last column divides by the durable copy's wall time, so that copy's own row shows 1.00.
  // The indented names are parts of the read and the write measured alone, not further costs to
  // add.
  for (int row = 0; row < kRows; ++row) {
    std::printf("  %-54s %9.2f %9.2f %8.2f\n", operations[row].name.c_str(), medians[row].wallMs, medians[row].cpuMs,
                medians[row].wallMs / durable.wallMs);
  }
  // Printed apart because it is no operation of its own: it comes from the same runs as the fresh
  // read row, timed from outside.
  std::printf("  %-54s %9.2f %9.2f %8.2f\n", "  the fresh process, start to end", processWall, processCpu,
              processWall / durable.wallMs);
  std::printf("  page faults of the fresh read: %.0f minor, %.0f major\n", MedianOf(fresh, &FreshRead::minorFaults),
              MedianOf(fresh, &FreshRead::majorFaults));
  return result;
}

// Fewer rounds for the larger files, so that every scale takes a few seconds.
int RoundsFor(int scale) { return scale == 1 ? 31 : scale == 4 ? 15 : 11; }

// The goals are printed for the reader to compare; no result is tested against them, and the exit
// code does not depend on them.
void PrintRatios(const std::vector<ScaleResult>& results) {
  std::printf("\nRatios (goals: (read + write) / durable copy <= 2, peak memory of a read / file <= 3)\n");
  std::printf("  %5s %8s | %10s %10s %10s | %10s %10s | %9s\n", "scale", "file MB", "(r+w)/dur", "CPU", "fresh r",
              "heap/file", "fresh/file", "faults/MB");
  for (const ScaleResult& result : results) {
    std::printf("  %4dx %8.1f | %10.2f %10.2f %10.2f | %10.2f %10.2f | %9.0f\n", result.scale, result.fileBytes / 1e6,
                result.readWrite, result.readWriteCpu, result.freshReadWrite, result.heapPeak, result.freshPeak,
                result.faultsPerMegabyte);
  }
  std::printf("  (r+w)/dur: wall time of read + write over the durable copy; CPU: the same in CPU time;\n"
              "  fresh r: with the read in a fresh process; heap/file: peak heap of a read in this process;\n"
              "  fresh/file: growth of a fresh process's peak resident memory during its read.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Taken out first, because ReportUnrecognizedArguments would otherwise reject it and end the
  // program.
  const bool tableOnly = TakeFlag(argc, argv, "--table_only");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!tableOnly) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nFiles in %s\n", fs::temp_directory_path().c_str());
  std::vector<ScaleResult> results;
  // Each scale's files are deleted when MeasureScale returns, before the next and larger ones are
  // made. The ratios wait until all scales are done, so that they stand together in one table.
  for (const int scale : {1, 4, 16}) results.push_back(MeasureScale(scale, RoundsFor(scale)));
  PrintRatios(results);
  return 0;
}
