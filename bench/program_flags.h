#pragma once
// The benchmark programs' own flags, taken out of the arguments before
// Google Benchmark reads the rest.
#include <cstring>

// Takes `flag` out of the arguments; true when it was there.
inline bool TakeFlag(int& argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], flag) == 0) {
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      return true;
    }
  }
  return false;
}
