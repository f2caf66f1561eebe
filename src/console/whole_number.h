#pragma once
// A number used as an index, a row or a column becomes a whole number by
// rounding half to even.
#include <cmath>
#include <limits>
#include <optional>

inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// The whole number that `value` stands for as an index, if it is one within
// int range (NaN and huge values are not).
inline std::optional<int> WholeNumber(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(rounded);
}
