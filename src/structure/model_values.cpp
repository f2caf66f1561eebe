#include "structure/model_values.h"

#include <cmath>

#include "console/number_text.h"
#include "model/record_table.h"

namespace {

// Almost every value is a plain decimal: a sign, digits and at most one
// point. With at most 15 digits, the digits as a whole number and the power of
// ten are exact doubles, so one division gives the correctly rounded value, as
// the general rules do; and it is far inside the range of a single.
std::optional<double> PlainDecimal(std::string_view text) {
  constexpr std::size_t kPlainDigits = 15;
  static constexpr double kPowersOfTen[kPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t next = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++next;
  double digits = 0;
  std::size_t digitCount = 0;
  std::size_t fractionDigits = 0;
  bool point = false;
  for (; next < text.size(); ++next) {
    const unsigned digit = static_cast<unsigned char>(text[next]) - unsigned{'0'};
    if (digit <= 9) {
      digits = digits * 10 + digit;
      ++digitCount;
      fractionDigits += point ? 1 : 0;
    } else if (text[next] == '.' && !point) {
      point = true;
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

std::optional<int> ReferencedRecord(float value, int count) { return RecordNumber(value, 1, count); }

std::optional<int> ReferencedRecord(std::string_view text, int count) {
  // Record numbers are almost always plain digits, read in one loop.
  constexpr std::size_t kPlainDigits = 9;
  if (!text.empty() && text.size() <= kPlainDigits) {
    int number = 0;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
      const unsigned digit = static_cast<unsigned char>(text[at]) - unsigned{'0'};
      if (digit > 9) break;
      number = number * 10 + static_cast<int>(digit);
    }
    if (at == text.size()) {
      if (number < 1 || number > count) return std::nullopt;
      return number;
    }
  }
  const std::optional<double> value = NumberValue(text);
  if (!value) return std::nullopt;
  return RecordNumber(static_cast<float>(*value), 1, count);
}

std::optional<Point> NodePoint(const Node& node) {
  const std::optional<double> x = NumberValue(node.x);
  const std::optional<double> y = NumberValue(node.y);
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}
