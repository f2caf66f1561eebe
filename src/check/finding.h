#pragma once
// One finding of the frame check: a line of the input data file, how grave it
// is, and what is wrong, in Italian, naming records by their numbers. A note
// is neither: it says what the other findings leave out.
#include <string>

enum class FindingLevel { error, warning, note };

struct Finding {
  int line = 0;  // from 1: the line that holds the offending value
  FindingLevel level = FindingLevel::error;
  std::string message;
  bool operator==(const Finding&) const = default;
};
