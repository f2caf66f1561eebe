#pragma once
// qdxedit --solve FILE.QDX [--case N] [--csv] [--poisson NU] [-o OUT]: the
// frame checked first, then the linear analysis of every load case (or of
// case N), as the text report or as CSV, on standard output or in OUT.
#include <cstdio>
#include <optional>
#include <string>

#include "structure/frame_members.h"

struct SolveRequest {
  std::string file;
  std::optional<int> loadCase;  // every case when empty
  bool csv = false;
  double poisson = kDefaultPoisson;
  std::string output = "-";  // "-" is standard output
};

// Returns the exit status: 0 solved; 1 the check found an error or the frame
// could not be solved; 2 the file could not be read, the case is not in it,
// or the report could not be written.
int RunFrameSolve(const SolveRequest& request);

// The same with the report on `output` instead of standard output (when the
// request's output is "-"): the benchmark writes it to /dev/null.
int RunFrameSolve(const SolveRequest& request, std::FILE* output);
