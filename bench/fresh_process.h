#pragma once
// A read of an input data file in a process of its own, started for it: the
// heap is new, so every page the read touches is a page fault, as in the program.
#include <string>

struct FreshRead {
  double readWallMs = 0;  // the read, as timed inside the process
  double readCpuMs = 0;
  double processWallMs = 0;  // from the start of the process to its end
  double processCpuMs = 0;   // user + system time of the whole process
  long minorFaults = 0;      // during the read
  long majorFaults = 0;
  double peakGrowthBytes = 0;  // growth of the peak resident memory during the read
};

// Runs `helper` (the read_once program) on `fileName` and waits for it.
FreshRead ReadInFreshProcess(const std::string& helper, const std::string& fileName);
