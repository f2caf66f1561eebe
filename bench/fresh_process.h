#pragma once
// A read of an input data file in a process of its own, started for it: the
// heap is new, so every page the read touches is a page fault, as in the program.
#include <sys/resource.h>

#include <string>
#include <vector>

struct FreshRead {
  double readWallMs = 0;  // the read, as timed inside the process
  double readCpuMs = 0;
  double processWallMs = 0;  // from the start of the process to its end
  double processCpuMs = 0;   // user + system time of the whole process
  long minorFaults = 0;      // during the read
  long majorFaults = 0;
  double peakGrowthBytes = 0;  // growth of the peak resident memory during the read
  double writeWallMs = 0;      // the write of the model read, when asked for
  double writeCpuMs = 0;
};

// Runs `helper` (the read_once program) on `fileName` and waits for it; with
// `written`, the model read is then written there too.
FreshRead ReadInFreshProcess(const std::string& helper, const std::string& fileName, const std::string& written = {});

struct SpawnedRun {
  std::string report;  // what the program printed
  int status = 0;      // as wait4 gives it
  rusage usage{};
  double wallMs = 0;
};

// Runs `arguments` (the program first) and waits for it; its standard output
// is the report.
SpawnedRun SpawnAndWait(const std::vector<std::string>& arguments);
