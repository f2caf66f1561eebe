// The program's commands on the families of large frames (frame_families.h),
// each run in a process of its own, against a durable copy of the same bytes
// measured in the same rounds: the read and the write (read_once), the whole
// edit of the unchanged file from the first key to the exit, closing check
// included (qdxedit on a pseudo-terminal), `qdxedit --check` and
// `qdxedit --draw`, with wall time, CPU time and peak memory. First the Google
// Benchmark rows at scale 1; then, at 1, 4 and 16 times each frame (and 64
// times with QDX_BENCH_64=1), every command in interleaved rounds and a table
// of medians; at the end the table of all ratios.
//   families_bench [--table_only] [Google Benchmark flags]
// QDX_BENCH_LIMIT: seconds a run may take (60); a run stopped there is shown
//   as "> limit", and the command is not run on the larger scales of its family.
// QDX_BENCH_MEMORY_MB: address space a run may take (6000); beyond, it fails.
// QDX_BENCH_PROGRAM: the qdxedit to measure (the one built with the benchmark).
// QDX_BENCH_SCALES, QDX_BENCH_FAMILIES: e.g. "1,4" and "tall grid,random frame";
// QDX_BENCH_ROUNDS: the rounds at every scale (5 at 1x, 3 at 4x, 1 beyond).
// QDX_BENCH_COMPARE_READ_ONCE: the read_once of another build, run in the same
//   rounds, and its (r+w)/dur and read peak printed beside this build's.
// QDX_BENCH_READ_WRITE_ONLY=1: only the durable copy and the read and write.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_copies.h"
#include "fresh_process.h"
#include "frame_families.h"
#include "interleaved.h"
#include "model/input_data_file.h"
#include "program_flags.h"

namespace {

namespace fs = std::filesystem;

std::string Setting(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : otherwise;
}
double LimitSeconds() { return std::stod(Setting("QDX_BENCH_LIMIT", "60")); }
std::string MemoryMegabytes() { return Setting("QDX_BENCH_MEMORY_MB", "6000"); }
std::string Program() { return Setting("QDX_BENCH_PROGRAM", QDX_PROGRAM); }
std::string ComparedReadOnce() { return Setting("QDX_BENCH_COMPARE_READ_ONCE", ""); }
bool ReadWriteOnly() { return Setting("QDX_BENCH_READ_WRITE_ONLY", "") == "1"; }

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, ',');) items.push_back(item);
  return items;
}

std::vector<int> Scales() {
  const std::string otherwise = Setting("QDX_BENCH_64", "") == "1" ? "1,4,16,64" : "1,4,16";
  std::vector<int> scales;
  for (const std::string& item : SplitList(Setting("QDX_BENCH_SCALES", otherwise))) scales.push_back(std::stoi(item));
  return scales;
}

bool FamilyChosen(const std::string& name) {
  const std::string chosen = Setting("QDX_BENCH_FAMILIES", "");
  if (chosen.empty()) return true;
  for (const std::string& item : SplitList(chosen)) {
    if (item == name) return true;
  }
  return false;
}

// What one run of a command cost, as run_measured reports it.
struct RunCost {
  double wallMs = 0;
  double cpuMs = 0;
  double peakBytes = 0;  // the process's peak resident memory
  bool stopped = false;  // at the time limit
  bool failed = false;   // an exit status the command does not end with
};

// `arguments`: the program and its arguments; `allowedStatus`: the highest exit
// status that still means it ran (--check ends with 1 on a frame with errors).
RunCost RunMeasured(const std::vector<std::string>& options, const std::vector<std::string>& arguments,
                    int allowedStatus) {
  std::vector<std::string> command{QDX_RUN_MEASURED, "--limit", std::to_string(LimitSeconds()), "--memory",
                                   MemoryMegabytes()};
  command.insert(command.end(), options.begin(), options.end());
  command.insert(command.end(), arguments.begin(), arguments.end());
  const SpawnedRun run = SpawnAndWait(command);
  int status = 0;
  long peakKilobytes = 0;
  int stopped = 0;
  RunCost cost;
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0 ||
      std::sscanf(run.report.c_str(), "%d %lf %lf %ld %d", &status, &cost.wallMs, &cost.cpuMs, &peakKilobytes,
                  &stopped) != 5) {
    throw std::runtime_error("run_measured failed on " + arguments.front());
  }
  cost.peakBytes = static_cast<double>(peakKilobytes) * 1024;
  cost.stopped = stopped != 0;
  cost.failed = !cost.stopped && status > allowedStatus;
  return cost;
}

// The frame of one family and scale, written in a private temporary folder:
// frame/ holds it alone (the edit lists it as entry 1), copies/ the copies and
// the write, drawing/ the SVG.
class FamilyFiles {
 public:
  FamilyFiles(const FrameFamily& family, int scale) {
    std::string pattern = (fs::temp_directory_path() / "qdx-families-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    directory_ = pattern;
    for (const char* folder : {"frame", "copies", "drawing"}) fs::create_directories(directory_ / folder);
    const FrameModel model = family.make(scale);
    nodes_ = model.nodeCount();
    members_ = model.memberCount();
    loadCases_ = model.loadCaseCount();
    WriteInputDataFile(frame(), model);
  }
  ~FamilyFiles() { fs::remove_all(directory_); }
  FamilyFiles(const FamilyFiles&) = delete;
  FamilyFiles& operator=(const FamilyFiles&) = delete;

  std::string folder() const { return (directory_ / "frame").string(); }
  std::string frame() const { return (directory_ / "frame" / "TELAIO.QDX").string(); }
  std::string copy() const { return (directory_ / "copies" / "COPIA.QDX").string(); }
  std::string written() const { return (directory_ / "copies" / "SCRITTO.QDX").string(); }
  std::string drawing() const { return (directory_ / "drawing" / "TELAIO.svg").string(); }
  double bytes() const { return static_cast<double>(fs::file_size(frame())); }
  double drawingBytes() const { return fs::exists(drawing()) ? static_cast<double>(fs::file_size(drawing())) : 0; }
  int nodes() const { return nodes_; }
  int members() const { return members_; }
  int loadCases() const { return loadCases_; }

  FreshRead ReadAndWrite(const std::string& helper = QDX_READ_ONCE) const {
    return ReadInFreshProcess(helper, frame(), written());
  }
  // Keys to the exit: past the start screen, entry 1, the whole frame (T),
  // then Enter at every field, list and menu until the program ends.
  RunCost Edit() const { return RunMeasured({"--cwd", folder(), "--keys", " 1\rT\r", "--then", "\r"}, {Program()}, 0); }
  RunCost Check() const { return RunMeasured({}, {Program(), "--check", frame()}, 1); }
  RunCost Draw() const { return RunMeasured({}, {Program(), "--draw", frame(), "-o", drawing()}, 0); }

 private:
  fs::path directory_;
  int nodes_ = 0;
  int members_ = 0;
  int loadCases_ = 0;
};

// The peak of the program doing nothing but start (--version): the part of
// every peak that no frame causes.
double ProgramOwnPeak() {
  static const double peak = RunMeasured({}, {Program(), "--version"}, 0).peakBytes;
  return peak;
}

enum Command { kDurableCopy, kRead, kWrite, kEdit, kCheck, kDraw, kCommands };
const char* const kCommandNames[kCommands] = {
    "durable copy (new file, fsync, rename, fsync folder)",
    "read (fresh process, timed inside it)",
    "write of the model read (same process)",
    "whole edit, first key to exit, closing check included",
    "qdxedit --check",
    "qdxedit --draw",
};

// The medians of one family at one scale.
struct ScaleMeasure {
  std::string family;
  int scale = 1;
  double fileBytes = 0;
  double drawingBytes = 0;
  std::vector<Timing> medians;               // per command
  std::vector<double> peaks;                 // per command, bytes; 0 when not measured
  std::vector<bool> stopped;                 // per command: stopped at the limit or failed
  // The compared build's read and write (QDX_BENCH_COMPARE_READ_ONCE), when run.
  bool compared = false;
  double comparedReadWriteMs = 0;
  double comparedReadPeakBytes = 0;
};

// The commands that stopped at the limit (or failed) at a smaller scale of the
// family are not run again.
class Measurement {
 public:
  ScaleMeasure Measure(const FrameFamily& family, int scale, int rounds, std::vector<bool>& givenUp) {
    const FamilyFiles files(family, scale);
    std::vector<FreshRead> reads;
    std::map<Command, std::vector<RunCost>> runs;
    auto fresh = [&](Command command, auto run) {
      return Operation{kCommandNames[command], [&, command, run] {
                         auto& kept = runs[command];
                         if (givenUp[command] || (!kept.empty() && (kept.back().stopped || kept.back().failed))) {
                           return Timing{kept.empty() ? 0 : kept.back().wallMs, kept.empty() ? 0 : kept.back().cpuMs};
                         }
                         kept.push_back(run());
                         return Timing{kept.back().wallMs, kept.back().cpuMs};
                       }};
    };
    std::vector<Operation> operations{
        {kCommandNames[kDurableCopy], [&] { return Timed([&] { DurableCopy(files.frame(), files.copy()); }); }},
        {kCommandNames[kRead],
         [&] {
           reads.push_back(files.ReadAndWrite());
           return Timing{reads.back().readWallMs, reads.back().readCpuMs};
         }},
        fresh(kEdit, [&] { return files.Edit(); }),
        fresh(kCheck, [&] { return files.Check(); }),
        fresh(kDraw, [&] { return files.Draw(); }),
    };
    if (ReadWriteOnly()) {
      operations.resize(2);
      givenUp[kEdit] = givenUp[kCheck] = givenUp[kDraw] = true;
    }
    std::vector<FreshRead> comparedReads;
    if (!ComparedReadOnce().empty()) {
      operations.push_back({"read + write, compared build", [&] {
                              comparedReads.push_back(files.ReadAndWrite(ComparedReadOnce()));
                              return Timing{comparedReads.back().readWallMs, comparedReads.back().readCpuMs};
                            }});
    }
    std::vector<Timing> medians = InterleavedMedians(operations, rounds);
    medians.resize(5);  // the compared build is taken from its own reads, the commands not run are not shown

    ScaleMeasure measure;
    measure.family = family.name;
    measure.scale = scale;
    measure.fileBytes = files.bytes();
    measure.drawingBytes = files.drawingBytes();
    measure.medians.assign(kCommands, Timing{});
    measure.peaks.assign(kCommands, 0);
    measure.stopped.assign(kCommands, false);
    measure.medians[kDurableCopy] = medians[0];
    measure.medians[kRead] = medians[1];
    measure.medians[kWrite] = {MedianOf(reads, &FreshRead::writeWallMs), MedianOf(reads, &FreshRead::writeCpuMs)};
    measure.peaks[kRead] = MedianOf(reads, &FreshRead::peakGrowthBytes);
    if (!comparedReads.empty()) {
      measure.compared = true;
      measure.comparedReadWriteMs =
          MedianOf(comparedReads, &FreshRead::readWallMs) + MedianOf(comparedReads, &FreshRead::writeWallMs);
      measure.comparedReadPeakBytes = MedianOf(comparedReads, &FreshRead::peakGrowthBytes);
    }
    const Command freshCommands[] = {kEdit, kCheck, kDraw};
    for (int i = 0; i < 3; ++i) {
      const Command command = freshCommands[i];
      measure.medians[command] = medians[2 + i];
      const std::vector<RunCost>& kept = runs[command];
      std::vector<double> peaks;
      for (const RunCost& run : kept) peaks.push_back(run.peakBytes);
      measure.peaks[command] = Median(peaks);
      const bool lost = givenUp[command] || kept.empty() || kept.back().stopped || kept.back().failed;
      measure.stopped[command] = lost;
      if (lost) givenUp[command] = true;
    }
    Print(measure, files, rounds, runs);
    return measure;
  }

 private:
  template <class Field>
  static double MedianOf(const std::vector<FreshRead>& reads, Field field) {
    std::vector<double> values;
    for (const FreshRead& read : reads) values.push_back(read.*field);
    return Median(values);
  }

  static void Print(const ScaleMeasure& measure, const FamilyFiles& files, int rounds,
                    std::map<Command, std::vector<RunCost>>& runs) {
    std::printf("\n%s, %dx: %.1f MB, %d nodes, %d members, %d load cases; medians of %d interleaved rounds\n",
                measure.family.c_str(), measure.scale, measure.fileBytes / 1e6, files.nodes(), files.members(),
                files.loadCases(), rounds);
    std::printf("  %-56s %10s %10s %9s %8s\n", "command", "wall ms", "CPU ms", "peak MB", "/durable");
    const double durable = measure.medians[kDurableCopy].wallMs;
    for (int command = 0; command < kCommands; ++command) {
      const Timing& timing = measure.medians[command];
      std::string name = kCommandNames[command];
      if (command == kDraw) name += " (SVG " + std::to_string(static_cast<int>(measure.drawingBytes / 1e6)) + " MB)";
      if (measure.stopped[command]) {
        const auto& kept = runs[static_cast<Command>(command)];
        const bool failed = !kept.empty() && kept.back().failed;
        std::printf("  %-56s %10s\n", name.c_str(),
                    kept.empty() ? "not run (gave up at a smaller scale)" : failed ? "failed" : "> limit");
        continue;
      }
      const double peak = measure.peaks[command];
      std::printf("  %-56s %10.2f %10.2f %9s %8.2f\n", name.c_str(), timing.wallMs, timing.cpuMs,
                  peak > 0 ? std::to_string(peak / 1e6).substr(0, 7).c_str() : "", timing.wallMs / durable);
    }
    std::printf("  (read: peak is the growth during the read; edit, check, draw: the peak of the whole process,\n"
                "   of which %.1f MB are the program's own, as --version shows)\n",
                ProgramOwnPeak() / 1e6);
  }
};

// Fewer rounds for the larger files (QDX_BENCH_ROUNDS: as many at every scale).
int RoundsFor(int scale) {
  const std::string rounds = Setting("QDX_BENCH_ROUNDS", "");
  if (!rounds.empty()) return std::stoi(rounds);
  return scale == 1 ? 5 : scale == 4 ? 3 : 1;
}

std::string RatioText(double value, bool lost, int width) {
  char text[32];
  if (lost) {
    std::snprintf(text, sizeof text, "%*s", width, "-");
  } else {
    std::snprintf(text, sizeof text, "%*.2f", width, value);
  }
  return text;
}

void PrintRatios(const std::vector<ScaleMeasure>& measures) {
  std::printf("\nRatios, all families (goals in brackets; '-': the command stopped at the limit or failed)\n");
  std::printf("  %-16s %5s %8s | %9s | %9s %9s | %10s | %12s | %9s | %9s %9s\n", "family", "scale", "file MB",
              "(r+w)/dur", "edit/rw", "CPU", "check/read", "draw mem", "read peak", "edit peak", "whole");
  std::printf("  %-16s %5s %8s | %9s | %9s %9s | %10s | %12s | %9s | %9s %9s\n", "", "", "", "[<= 2]", "[<= 3]", "",
              "[<= 5]", "[<= 1]", "[<= 3]", "[<= 4]", "");
  for (const ScaleMeasure& m : measures) {
    const double readWall = m.medians[kRead].wallMs;
    const double readWrite = readWall + m.medians[kWrite].wallMs;
    const double readWriteCpu = m.medians[kRead].cpuMs + m.medians[kWrite].cpuMs;
    const double drawAllowance = 2 * m.drawingBytes + 3 * m.fileBytes;
    std::printf("  %-16s %4dx %8.1f | %s | %s %s | %s | %s | %s | %s %s\n", m.family.c_str(), m.scale,
                m.fileBytes / 1e6, RatioText(readWrite / m.medians[kDurableCopy].wallMs, false, 9).c_str(),
                RatioText(m.medians[kEdit].wallMs / readWrite, m.stopped[kEdit], 9).c_str(),
                RatioText(m.medians[kEdit].cpuMs / readWriteCpu, m.stopped[kEdit], 9).c_str(),
                RatioText(m.medians[kCheck].wallMs / readWall, m.stopped[kCheck], 10).c_str(),
                RatioText(m.peaks[kDraw] / drawAllowance, m.stopped[kDraw], 12).c_str(),
                RatioText(m.peaks[kRead] / m.fileBytes, false, 9).c_str(),
                RatioText((m.peaks[kEdit] - ProgramOwnPeak()) / m.fileBytes, m.stopped[kEdit], 9).c_str(),
                RatioText(m.peaks[kEdit] / m.fileBytes, m.stopped[kEdit], 9).c_str());
  }
  std::printf(
      "  (r+w)/dur: wall time of the read and the write (fresh process) over the durable copy;\n"
      "  edit/rw: the whole edit over read + write, wall time, then CPU time;\n"
      "  check/read: qdxedit --check, start to end, over the read; draw mem: peak of --draw over 2 x SVG + 3 x file;\n"
      "  read peak: growth of the peak during the read / file; edit peak: peak of the edit above the program's\n"
      "  own (--version) / file, then the whole peak / file.\n");
  if (measures.empty() || !measures.front().compared) return;
  std::printf("\nThe compared build (%s) -> this build, in the same rounds\n", ComparedReadOnce().c_str());
  std::printf("  %-16s %5s | %9s %9s | %9s %9s\n", "family", "scale", "(r+w)/dur", "", "read peak", "");
  for (const ScaleMeasure& m : measures) {
    const double durable = m.medians[kDurableCopy].wallMs;
    const double readWrite = m.medians[kRead].wallMs + m.medians[kWrite].wallMs;
    std::printf("  %-16s %4dx | %9.2f %9.2f | %9.2f %9.2f\n", m.family.c_str(), m.scale,
                m.comparedReadWriteMs / durable, readWrite / durable, m.comparedReadPeakBytes / m.fileBytes,
                m.peaks[kRead] / m.fileBytes);
  }
}

// The rows of Google Benchmark: each command once per iteration on the frame
// of scale 1, its wall time as the row's time, its CPU time and peak as counters.
void RegisterCommandRows() {
  for (const FrameFamily& family : FrameFamilies()) {
    if (!FamilyChosen(family.name)) continue;
    struct Row {
      const char* name;
      RunCost (FamilyFiles::*run)() const;
    };
    for (const Row row : {Row{"edit", &FamilyFiles::Edit}, Row{"check", &FamilyFiles::Check},
                          Row{"draw", &FamilyFiles::Draw}}) {
      benchmark::RegisterBenchmark(("BM_" + std::string(row.name) + "/" + family.name).c_str(),
                                   [family, row](benchmark::State& state) {
                                     const FamilyFiles files(family, 1);
                                     double cpu = 0;
                                     double peak = 0;
                                     for (auto _ : state) {
                                       const RunCost cost = (files.*row.run)();
                                       state.SetIterationTime(cost.wallMs / 1e3);
                                       cpu += cost.cpuMs;
                                       peak = std::max(peak, cost.peakBytes);
                                     }
                                     const auto iterations = static_cast<double>(state.iterations());
                                     state.counters["cpu_ms"] = cpu / iterations;
                                     state.counters["peak_MB"] = peak / 1e6;
                                     state.counters["peak_per_file"] = peak / files.bytes();
                                   })
          ->UseManualTime()
          ->Iterations(3)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Each scale's rows as soon as they are measured: a run of minutes shows its progress.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const bool tableOnly = TakeFlag(argc, argv, "--table_only");
  RegisterCommandRows();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!tableOnly) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nProgram %s; files in %s; a run may take %.0f s and %s MB\n", Program().c_str(),
              fs::temp_directory_path().c_str(), LimitSeconds(), MemoryMegabytes().c_str());
  Measurement measurement;
  std::vector<ScaleMeasure> measures;
  for (const FrameFamily& family : FrameFamilies()) {
    if (!FamilyChosen(family.name)) continue;
    std::vector<bool> givenUp(kCommands, false);
    for (const int scale : Scales()) measures.push_back(measurement.Measure(family, scale, RoundsFor(scale), givenUp));
  }
  PrintRatios(measures);
  return 0;
}
