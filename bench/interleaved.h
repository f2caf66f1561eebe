#pragma once
// Repetitions of several operations interleaved: every round runs each one once,
// in turn forwards and backwards, so that a noisy neighbour or a warm cache
// hurts or helps all of them alike. The medians of the rounds are reported.
#include <functional>
#include <string>
#include <vector>

struct Timing {
  double wallMs = 0;
  double cpuMs = 0;  // CPU time of the thread (user + system)
};

// The wall and CPU time of one call of `operation` on this thread.
Timing Timed(const std::function<void()>& operation);

struct Operation {
  std::string name;
  std::function<Timing()> run;  // one repetition, which reports its own time
};

// The median wall and CPU time of each operation over `rounds` rounds, in the
// order of `operations`.
std::vector<Timing> InterleavedMedians(const std::vector<Operation>& operations, int rounds);

double Median(std::vector<double> values);
