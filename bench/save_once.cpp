// Reads one input data file and saves it over another, as an edit does from
// its start to its end, in a process of its own, so that the save meets the
// heap a real save meets. Prints on one line: the read's and the save's wall
// milliseconds and the growth of the peak resident memory during the save in
// bytes (this process's own VmHWM).
//   save_once FILE SAVED-FILE
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "model/input_data_file.h"

namespace {

long PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024L;
  }
  return 0;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) return 2;
  auto start = std::chrono::steady_clock::now();
  const FrameModel model = ReadInputDataFile(argv[1]);
  const double readMs = MillisecondsSince(start);
  const long peakBefore = PeakResidentBytes();
  start = std::chrono::steady_clock::now();
  WriteInputDataFile(argv[2], model);
  const double saveMs = MillisecondsSince(start);
  std::printf("%.3f %.3f %ld\n", readMs, saveMs, PeakResidentBytes() - peakBefore);
  return 0;
}
