// The frame check against the read of the same file: the benchmark's large
// frame at 1, 2, 4, 8 and 16 times its size, and a grid frame of 20,000 nodes
// and 40,000 members. After the benchmarks a table gives, for each file, the
// read alone, `qdxedit --check`'s work (the read with lines and the check) and
// their ratio, and the check's time per unit of size against the 1x frame.
// Run: build-bench/bench/check_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "check/frame_check.h"
#include "fastest_run.h"
#include "large_frame.h"
#include "model/input_data_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScales[] = {1, 2, 4, 8, 16};
constexpr int kGrid = 0;  // the grid frame's place among the scales

// A grid of 100 x 200 nodes, 3 m by 3.2 m, its members along both ways and 300
// diagonals in the lowest bays; the lowest row clamped, one load case.
FrameModel GridFrame() {
  constexpr int kColumns = 100;
  constexpr int kRows = 200;
  constexpr int kDiagonals = 300;
  FrameModel model;
  model.heading = "GRIGLIA DI PROVA";
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column)
      model.nodes.Append({std::to_string(3 * column),
                          std::to_string(row * 32 / 10) + "." + std::to_string(row * 32 % 10),
                          row == 0 ? "111" : "000", ""});
  }
  model.elasticModulus = "21000";
  model.sections.Append({"R", ".3", ".5", ""});
  const auto node = [](int row, int column) { return std::to_string(row * kColumns + column + 1); };
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (column + 1 < kColumns) model.members.Append({node(row, column), node(row, column + 1), "T", "1", "", ""});
      if (row + 1 < kRows) model.members.Append({node(row, column), node(row + 1, column), "T", "1", "", ""});
    }
  }
  for (int k = 0; k < kDiagonals; ++k) {
    const int row = k / (kColumns - 1);
    const int column = k % (kColumns - 1);
    model.members.Append({node(row, column), node(row + 1, column + 1), "T", "1", "", ""});
  }
  LoadCase loads;
  loads.nodalLoads.Append({static_cast<float>(kRows * kColumns), 10, -5, 0});
  model.loadCases.Append(std::move(loads));
  model.maxNodalLoads = 1;
  return model;
}

// The files, written once in a private temporary directory.
class CheckFiles {
 public:
  CheckFiles() {
    std::string pattern = (fs::temp_directory_path() / "qdx-check-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    directory_ = pattern;
    WriteInputDataFile(file(kGrid), GridFrame());
    for (const int scale : kScales) WriteInputDataFile(file(scale), LargeFrame(scale));
  }
  ~CheckFiles() { fs::remove_all(directory_); }
  std::string file(int scale) const {
    return (directory_ / (scale == kGrid ? "GRIGLIA.QDX" : "GRANDE" + std::to_string(scale) + ".QDX")).string();
  }

 private:
  fs::path directory_;
};

CheckFiles& Files() {
  static CheckFiles files;
  return files;
}

void Read(int scale) { benchmark::DoNotOptimize(ReadInputDataFile(Files().file(scale))); }
void ReadAndCheck(int scale) {
  FrameLines lines;
  const FrameModel model = ReadInputDataFile(Files().file(scale), &lines);
  benchmark::DoNotOptimize(CheckFrame(model, lines));
}

void BM_ReadInputDataFile(benchmark::State& state) {
  for (auto _ : state) Read(static_cast<int>(state.range(0)));
}
void BM_ReadWithLinesAndCheck(benchmark::State& state) {
  for (auto _ : state) ReadAndCheck(static_cast<int>(state.range(0)));
}

// Argument 0 is the grid frame, n the large frame at n times its size.
BENCHMARK(BM_ReadInputDataFile)->Arg(kGrid)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWithLinesAndCheck)->Arg(kGrid)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

constexpr int kRuns = 9;

void PrintTable() {
  std::printf("\n%-10s %10s %16s %8s %18s\n", "file", "read ms", "read+check ms", "ratio", "check ms per 1x");
  double checkAtOne = 0;
  for (const int scale : {kGrid, 1, 2, 4, 8, 16}) {
    const double read = FastestMilliseconds([&] { Read(scale); }, kRuns);
    const double whole = FastestMilliseconds([&] { ReadAndCheck(scale); }, kRuns);
    const std::string name = scale == kGrid ? "grid" : std::to_string(scale) + "x";
    if (scale == 1) checkAtOne = whole;
    const double perOne = scale == kGrid ? 0 : whole / scale;
    std::printf("%-10s %10.2f %16.2f %8.2f %18s\n", name.c_str(), read, whole, whole / read,
                scale == kGrid ? "" : (std::to_string(perOne / checkAtOne).substr(0, 4) + " of 1x").c_str());
  }
  FrameLines lines;
  const FrameModel grid = ReadInputDataFile(Files().file(kGrid), &lines);
  std::printf("grid: %d nodes, %d members, %zu findings\n", grid.nodeCount(), grid.memberCount(),
              CheckFrame(grid, lines).size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Files();  // written before any measurement
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
