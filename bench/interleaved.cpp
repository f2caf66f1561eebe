/*
 * Times operations and reduces their repeated timings to medians. InterleavedMedians runs the
 * operations round by round, keeps one list of wall and one of CPU times for each, and leaves the
 * sorting until all rounds are over.
 */
#include "interleaved.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

// Counts this thread only: work an operation hands to another thread or process is missing from
// it.
double ThreadCpuMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

Timing Timed(const std::function<void()>& operation) {
  const double cpuBegin = ThreadCpuMilliseconds();
  const auto begin = std::chrono::steady_clock::now();
  operation();
  const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - begin;
  return {wall.count(), ThreadCpuMilliseconds() - cpuBegin};
}

// Takes a copy, since it sorts. No values give 0; 4, 1, 3, 2 give 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<Timing> InterleavedMedians(const std::vector<Operation>& operations, int rounds) {
  const std::size_t count = operations.size();
  std::vector<std::vector<double>> walls(count);
  std::vector<std::vector<double>> cpus(count);
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t step = 0; step < count; ++step) {
      // With three operations, round 0 runs 0, 1, 2 and round 1 runs 2, 1, 0.
      const std::size_t which = round % 2 == 0 ? step : count - 1 - step;
      const Timing timing = operations[which].run();
      walls[which].push_back(timing.wallMs);
      cpus[which].push_back(timing.cpuMs);
    }
  }
  std::vector<Timing> medians;
  for (std::size_t which = 0; which < count; ++which) medians.push_back({Median(walls[which]), Median(cpus[which])});
  return medians;
}
