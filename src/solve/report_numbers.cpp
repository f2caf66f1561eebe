/*
 * Formats doubles with std::to_chars, which ignores the locale; zero is handled first because −0
 * == 0 holds and would otherwise print as "-0".
 */
#include "solve/report_numbers.h"

#include <array>
#include <charconv>

namespace {

std::string Written(const char* start, const std::to_chars_result& result) {
  return std::string(start, static_cast<std::size_t>(result.ptr - start));
}

}  // namespace

std::string ShortestNumber(double value) {
  if (value == 0) return "0";
  // The shortest form of a double takes at most 24 characters, so 64 suffice.
  std::array<char, 64> buffer{};
  return Written(buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value));
}

std::string SignificantNumber(double value, int digits) {
  if (value == 0) return "0";
  std::array<char, 64> buffer{};
  return Written(buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::general, digits));
}
