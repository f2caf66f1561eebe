#include "check/rule_support.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "console/number_text.h"
#include "model/record_table.h"

namespace {

// Almost every value is a plain decimal: a sign, digits and at most one
// point. With at most 15 digits, the digits as a whole number and the power of
// ten are exact doubles, so one division gives the correctly rounded value, as
// the general rules do; and it is far inside the range of a single.
std::optional<double> PlainDecimal(std::string_view text) {
  constexpr std::size_t kPlainDigits = 15;
  constexpr double kPowersOfTen[kPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t next = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++next;
  double digits = 0;
  std::size_t digitCount = 0;
  std::size_t fractionDigits = 0;
  bool point = false;
  for (; next < text.size(); ++next) {
    const char c = text[next];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
      ++digitCount;
      if (point) ++fractionDigits;
    } else {
      return std::nullopt;
    }
  }
  if (digitCount == 0 || digitCount > kPlainDigits) return std::nullopt;
  const double magnitude = digits / kPowersOfTen[fractionDigits];
  return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<double> NumberValue(std::string_view text) {
  if (const std::optional<double> plain = PlainDecimal(text)) return plain;
  const NumberScan scan = ScanNumber(text);
  if (!scan.hasDigits || text.find_first_not_of(' ', scan.end) != std::string_view::npos) return std::nullopt;
  const std::optional<float> single = StoreAsSingle(scan.value);
  if (!single || !std::isfinite(*single)) return std::nullopt;
  return scan.value;
}

std::optional<Point> NodePoint(const Node& node) {
  const std::optional<double> x = NumberValue(node.x);
  const std::optional<double> y = NumberValue(node.y);
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

std::string NumberWords(float number) {
  std::string text = NumberToText(number);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// Built by appending, which GCC 12 at -O3 does not mistake for overlapping copies.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted.append(text);
  quoted += '"';
  return quoted;
}

namespace {

std::string CountFault(int count, const TableWords& words) {
  if (count == 0) return words.none;
  if (count == 1) return words.one;
  return words.many + std::to_string(count);
}

}  // namespace

std::optional<int> ReferencedRecord(float value, int count) { return RecordNumber(value, 1, count); }

std::optional<int> ReferencedRecord(std::string_view text, int count) {
  // Record numbers are almost always plain digits.
  constexpr std::size_t kPlainDigits = 9;
  if (!text.empty() && text.size() <= kPlainDigits && text.find_first_not_of("0123456789") == std::string::npos) {
    int number = 0;
    for (const char digit : text) number = number * 10 + (digit - '0');
    if (number < 1 || number > count) return std::nullopt;
    return number;
  }
  const std::optional<double> value = NumberValue(text);
  if (!value) return std::nullopt;
  return RecordNumber(static_cast<float>(*value), 1, count);
}

std::optional<std::string> ReferenceFault(float value, int count, const TableWords& words) {
  if (ReferencedRecord(value, count)) return std::nullopt;
  if (value != std::floor(value)) return ", che non è un numero intero";
  return CountFault(count, words);
}

std::optional<std::string> ReferenceFault(std::string_view text, int count, const TableWords& words) {
  const std::optional<double> value = NumberValue(text);
  if (!value) return ", che non è un numero";
  return ReferenceFault(static_cast<float>(*value), count, words);
}

void SortByLine(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

void Append(std::vector<Finding>& findings, std::vector<Finding> more) {
  findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

Finding ErrorAt(int line, std::string message) { return {line, FindingLevel::error, std::move(message)}; }
Finding WarningAt(int line, std::string message) { return {line, FindingLevel::warning, std::move(message)}; }
