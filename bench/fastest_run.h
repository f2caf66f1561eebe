#pragma once
// The fastest of a few runs, in milliseconds: the least disturbed by the
// other work of the machine.
#include <algorithm>
#include <chrono>
#include <functional>

inline double FastestMilliseconds(const std::function<void()>& run, int runs) {
  double fastest = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    fastest = std::min(fastest, took.count());
  }
  return fastest;
}
