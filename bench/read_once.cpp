// Reads one input data file, as the program does at the start of an edit, and
// prints on one line what the read cost this fresh process: wall and CPU
// milliseconds, minor and major page faults, and the growth of the peak
// resident memory in bytes; then the node count, and the wall and CPU
// milliseconds of writing the model read to WRITTEN, as an edit's save does
// (0 0 without WRITTEN). The benchmark starts it once per measurement.
// The peak is this process's own (VmHWM): the peak that getrusage reports
// carries over the parent's across exec.
//   read_once FILE [WRITTEN]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "model/input_data_file.h"

namespace {

double CpuMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

rusage Usage() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage;
}

// The peak resident memory of this process, in bytes.
long PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024L;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: read_once FILE [WRITTEN]\n");
    return 2;
  }
  const long peakBefore = PeakResidentBytes();
  const rusage before = Usage();
  const double cpuBegin = CpuMilliseconds();
  const auto begin = std::chrono::steady_clock::now();
  const FrameModel model = ReadInputDataFile(argv[1]);
  const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - begin;
  const double cpu = CpuMilliseconds() - cpuBegin;
  const rusage after = Usage();
  const long peakAfter = PeakResidentBytes();
  double writeWall = 0;
  double writeCpu = 0;
  if (argc == 3) {
    const double writeCpuBegin = CpuMilliseconds();
    const auto writeBegin = std::chrono::steady_clock::now();
    WriteInputDataFile(argv[2], model);
    writeWall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - writeBegin).count();
    writeCpu = CpuMilliseconds() - writeCpuBegin;
  }
  std::printf("%.4f %.4f %ld %ld %ld %d %.4f %.4f\n", wall.count(), cpu, after.ru_minflt - before.ru_minflt,
              after.ru_majflt - before.ru_majflt, peakAfter - peakBefore, model.nodeCount(), writeWall, writeCpu);
  return 0;
}
