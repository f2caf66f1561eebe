// The analysis of large frames, `qdxedit --solve` as a whole (read, check,
// assembly, factorisation, every load case, the report written to
// /dev/null), beside the read of the same file alone and beside CHOLMOD's own
// factorisation and solves of the same stiffness matrix and loads, called
// straight through its C interface. Frames: the benchmark's frame at 1, 4 and
// 16 times (its load cases cut to kCases, so that the report grows with the
// frame and not with its square) and a grid of 20,000 nodes and 40,000 members.
// After the rows a summary gives the ratios and the peak memory of each whole
// solve, measured in a process of its own.
// Run: build-bench/bench/solve_bench
#include <benchmark/benchmark.h>
#include <cholmod.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/frame_check.h"
#include "fastest_run.h"
#include "large_frame.h"
#include "model/input_data_file.h"
#include "solve/solve_command.h"
#include "solve/linear_analysis.h"
#include "solve/stiffness_factorisation.h"
#include "structure/frame_loads.h"
#include "structure/frame_stiffness.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCases = 5;
constexpr int kGridColumns = 200;  // nodes per floor
constexpr int kGridFloors = 100;

FrameModel ScaledFrame(int scale) {
  FrameModel model = LargeFrame(scale);
  RecordTable<LoadCase> cases;
  for (int c = 1; c <= kCases; ++c) cases.Append(model.loadCases[c]);
  model.loadCases = std::move(cases);
  return model;
}

// 200 × 100 nodes 4 m by 3 m apart, the lowest floor clamped, beams and
// columns between neighbours and 300 braces: 20,000 nodes, 40,000 members.
FrameModel GridFrame() {
  FrameModel model;
  model.heading = "GRIGLIA DI PROVA";
  const auto node = [](int floor, int column) { return floor * kGridColumns + column + 1; };
  for (int f = 0; f < kGridFloors; ++f)
    for (int c = 0; c < kGridColumns; ++c)
      model.nodes.Append({std::to_string(4 * c), std::to_string(3 * f), f == 0 ? "111" : "000", ""});
  model.elasticModulus = "30000";
  model.sections.Append({"R", "0.3", "0.6", ""});
  model.sections.Append({"G", "0.2", "0.16", "0.004"});
  const auto member = [&](int a, int b, const char* section) {
    model.members.Append({std::to_string(a), std::to_string(b), "T", section, "", ""});
  };
  for (int f = 0; f < kGridFloors; ++f) {
    for (int c = 0; c < kGridColumns; ++c) {
      if (c + 1 < kGridColumns) member(node(f, c), node(f, c + 1), "1");
      if (f + 1 < kGridFloors) member(node(f, c), node(f + 1, c), "2");
    }
  }
  for (int k = 0; model.memberCount() < 40000; ++k) member(node(k % 99, k % 199), node(k % 99 + 1, k % 199 + 1), "2");
  for (int c = 1; c <= kCases; ++c) {
    LoadCase loadCase;
    for (int k = 1; k <= 20; ++k) {
      loadCase.nodalLoads.Append({static_cast<float>(node(1 + (k * 37 + c) % 99, (k * 53) % kGridColumns)),
                                  static_cast<float>(c + k), -2.0F * static_cast<float>(k), 0.5F});
      loadCase.memberLoads.Append({static_cast<float>((k * 1999 + c * 7) % model.memberCount() + 1), 0, -12.5F});
    }
    model.loadCases.Append(std::move(loadCase));
  }
  model.maxNodalLoads = 20;
  model.maxMemberLoads = 20;
  return model;
}

// The stiffness matrix and the loads of every case, as the analysis builds them.
struct Assembled {
  Eigen::SparseMatrix<double> matrix;
  Eigen::MatrixXd loads;
};

Assembled Assemble(const std::string& file) {
  const FrameModel model = ReadInputDataFile(file);
  const NumericFrame frame = BuildNumericFrame(model);
  const FrameMembers members(frame);
  FrameStiffness stiffness = *AssembleFrameStiffness(members);
  Assembled assembled{std::move(stiffness.matrix), Eigen::MatrixXd(stiffness.unknowns.count(), frame.loadCaseCount())};
  for (int c = 1; c <= frame.loadCaseCount(); ++c)
    assembled.loads.col(c - 1) =
        LoadVector(members, stiffness.unknowns, frame.loadCase(c), MemberLoadsOf(frame, frame.loadCase(c)));
  return assembled;
}

class Frames {
 public:
  Frames() {
    std::string pattern = (fs::temp_directory_path() / "qdx-solve-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    directory_ = pattern;
    for (const int scale : {1, 4, 16}) WriteInputDataFile(file(std::to_string(scale)), ScaledFrame(scale));
    WriteInputDataFile(file("grid"), GridFrame());
  }
  ~Frames() { fs::remove_all(directory_); }
  std::string file(const std::string& name) const { return (directory_ / ("F" + name + ".QDX")).string(); }
  const Assembled& assembled(const std::string& name) {
    auto found = assembled_.find(name);
    if (found == assembled_.end()) found = assembled_.emplace(name, Assemble(file(name))).first;
    return found->second;
  }

 private:
  fs::path directory_;
  std::map<std::string, Assembled> assembled_;
};

Frames& Bench() {
  static Frames frames;
  return frames;
}

const std::vector<std::string> kFrames = {"1", "4", "16", "grid"};

void Read(const std::string& name) { benchmark::DoNotOptimize(ReadInputDataFile(Bench().file(name))); }

void WholeSolve(const std::string& name) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  if (RunFrameSolve({Bench().file(name), std::nullopt, false, kDefaultPoisson, "-"}, sink) != 0)
    throw std::runtime_error("the frame was not solved");
  std::fclose(sink);
}

// The analysis's own: one factorisation, the cases in blocks.
void FactoriseAndSolve(const std::string& name) {
  const Assembled& a = Bench().assembled(name);
  const StiffnessFactorisation factorisation(a.matrix);
  for (Eigen::Index first = 0; first < a.loads.cols(); first += kCasesPerSolve) {
    const Eigen::Index count = std::min<Eigen::Index>(kCasesPerSolve, a.loads.cols() - first);
    benchmark::DoNotOptimize(factorisation.Solve(a.loads.middleCols(first, count)));
  }
}

// CHOLMOD alone, through its C interface: analyse, factorise (supernodal),
// solve every case at once. Copying the matrix in is left out of the time.
class CholmodAlone {
 public:
  explicit CholmodAlone(const Assembled& a) {
    cholmod_start(&common_);
    common_.supernodal = CHOLMOD_SUPERNODAL;
    const Eigen::SparseMatrix<double> lower = a.matrix.triangularView<Eigen::Lower>();
    matrix_ = cholmod_allocate_sparse(lower.rows(), lower.cols(), lower.nonZeros(), 1, 1, -1, CHOLMOD_REAL, &common_);
    std::copy_n(lower.outerIndexPtr(), lower.cols() + 1, static_cast<int*>(matrix_->p));
    std::copy_n(lower.innerIndexPtr(), lower.nonZeros(), static_cast<int*>(matrix_->i));
    std::copy_n(lower.valuePtr(), lower.nonZeros(), static_cast<double*>(matrix_->x));
    loads_ = cholmod_allocate_dense(a.loads.rows(), a.loads.cols(), a.loads.rows(), CHOLMOD_REAL, &common_);
    std::copy_n(a.loads.data(), a.loads.size(), static_cast<double*>(loads_->x));
  }
  ~CholmodAlone() {
    cholmod_free_sparse(&matrix_, &common_);
    cholmod_free_dense(&loads_, &common_);
    cholmod_finish(&common_);
  }
  void Run() {
    if (matrix_->nrow == 0) return;
    cholmod_factor* factor = cholmod_analyze(matrix_, &common_);
    cholmod_factorize(matrix_, factor, &common_);
    cholmod_dense* displacements = cholmod_solve(CHOLMOD_A, factor, loads_, &common_);
    benchmark::DoNotOptimize(displacements->x);
    cholmod_free_dense(&displacements, &common_);
    cholmod_free_factor(&factor, &common_);
  }

 private:
  cholmod_common common_{};
  cholmod_sparse* matrix_ = nullptr;
  cholmod_dense* loads_ = nullptr;
};

void RegisterRows() {
  for (const std::string& name : kFrames) {
    benchmark::RegisterBenchmark(("BM_Read/" + name).c_str(), [name](benchmark::State& state) {
      for (auto _ : state) Read(name);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_WholeSolve/" + name).c_str(), [name](benchmark::State& state) {
      for (auto _ : state) WholeSolve(name);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_FactoriseAndSolve/" + name).c_str(), [name](benchmark::State& state) {
      Bench().assembled(name);
      for (auto _ : state) FactoriseAndSolve(name);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_CholmodAlone/" + name).c_str(), [name](benchmark::State& state) {
      CholmodAlone cholmod(Bench().assembled(name));
      for (auto _ : state) cholmod.Run();
    })->Unit(benchmark::kMillisecond);
  }
}

// The peak resident memory (MB) of a process that only runs the whole solve
// of `file`: this program again, with --peak, which reads its own high-water
// mark (VmHWM, of its own address space after exec) at the end.
double PeakMegabytes(const std::string& file) {
  const std::string command = fs::read_symlink("/proc/self/exe").string() + " --peak '" + file + "'";
  std::FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return 0;
  double kilobytes = 0;
  if (std::fscanf(child, "%lf", &kilobytes) != 1) kilobytes = 0;
  pclose(child);
  return kilobytes / 1024;
}

// Run in the child: the whole solve, then VmHWM in kB on standard output.
int SolveAndTellPeak(const char* file) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  const int status = RunFrameSolve({file, std::nullopt, false, kDefaultPoisson, "-"}, sink);
  std::fclose(sink);
  std::FILE* own = std::fopen("/proc/self/status", "r");
  char line[256];
  while (own != nullptr && std::fgets(line, sizeof line, own) != nullptr) {
    long kilobytes = 0;
    if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) std::printf("%ld\n", kilobytes);
  }
  if (own != nullptr) std::fclose(own);
  return status;
}

void Summary() {
  std::printf("\n%-6s %10s %10s %12s %14s %14s %8s %10s\n", "frame", "read ms", "check ms", "whole ms", "ours ms",
              "CHOLMOD ms", "ratio", "peak MB");
  std::map<std::string, double> whole;
  for (const std::string& name : kFrames) {
    const double read = FastestMilliseconds([&] { Read(name); }, 3);
    FrameLines lines;
    const FrameModel model = ReadInputDataFile(Bench().file(name), &lines);
    const double check = FastestMilliseconds([&] { benchmark::DoNotOptimize(CheckFrame(model, lines)); }, 3);
    whole[name] = FastestMilliseconds([&] { WholeSolve(name); }, 3);
    const double ours = FastestMilliseconds([&] { FactoriseAndSolve(name); }, 7);
    CholmodAlone cholmod(Bench().assembled(name));
    const double alone = FastestMilliseconds([&] { cholmod.Run(); }, 7);
    std::printf("%-6s %10.2f %10.2f %12.2f %14.3f %14.3f %8.3f %10.1f\n", name.c_str(), read, check, whole[name], ours, alone,
                ours / alone, PeakMegabytes(Bench().file(name)));
  }
  std::printf("whole solve per unit of scale: 1x %.2f ms, 4x %.2f ms, 16x %.2f ms\n", whole["1"], whole["4"] / 4,
              whole["16"] / 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--peak") return SolveAndTellPeak(argv[2]);
  RegisterRows();
  Bench();  // the files are written before the first row is timed
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summary();
  return 0;
}
