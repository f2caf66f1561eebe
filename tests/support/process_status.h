#pragma once
// A number this process's status file (/proc/self/status) gives.
#include <fstream>
#include <string>

// The number of the line that begins with `field` ("Threads:", "VmSize:"
// in kB); 0 when there is none.
inline long ProcessStatusNumber(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return 0;
}
