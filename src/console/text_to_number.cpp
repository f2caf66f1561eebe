// Text to number: the number a text stands for, and storing it in a single.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "console/number_text.h"

namespace {

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsInsideBlank(char c) { return IsLeadingBlank(c) || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the characters of a number, skipping the blanks inside it; `end` stays
// behind the last character taken, so blanks after the number are not its own.
class NumberCursor {
 public:
  NumberCursor(std::string_view text, std::size_t position) : text_(text), next_(position), end_(position) {}

  // The next character that is not a blank, 0 at the end of the text.
  char Peek() {
    while (next_ < text_.size() && IsInsideBlank(text_[next_])) ++next_;
    return next_ < text_.size() ? text_[next_] : '\0';
  }
  // Takes the character that Peek() returned.
  void Take() { end_ = ++next_; }
  std::size_t end() const { return end_; }

 private:
  std::string_view text_;
  std::size_t next_;
  std::size_t end_;
};

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

// A hexadecimal or octal whole number behind "&H" or "&O".
NumberScan ScanRadix(NumberCursor& cursor, int radix) {
  NumberScan scan;
  for (int digit = DigitValue(cursor.Peek()); digit < radix; digit = DigitValue(cursor.Peek())) {
    cursor.Take();
    scan.value = scan.value * radix + digit;
    scan.hasDigits = true;
  }
  scan.end = cursor.end();
  return scan;
}

// Radix of a "&H" or "&O" prefix at `position`, 0 when there is none.
int RadixPrefix(std::string_view text, std::size_t position) {
  if (position + 1 >= text.size() || text[position] != '&') return 0;
  const char letter = text[position + 1];
  if (letter == 'H' || letter == 'h') return 16;
  if (letter == 'O' || letter == 'o') return 8;
  return 0;
}

// A decimal number read without its blanks: digits x 10^exponent. Only the
// first digits are kept as a whole number; the rare long numbers are gathered
// again from the text for the library conversion.
struct DecimalText {
  std::string_view mantissa;   // the text from the first digit or point to the last one
  std::size_t digitCount = 0;  // significant digits, leading zeros not counted
  std::uint64_t leading = 0;   // the first 19 of them as a whole number
  long long exponent = 0;
  bool negative = false;
};

constexpr std::size_t kLeadingDigits = 19;
constexpr long long kExponentLimit = 999'999'999;  // beyond every range whatever the digits

void AddDigit(DecimalText& decimal, char digit) {
  if (decimal.digitCount == 0 && digit == '0') return;
  if (++decimal.digitCount <= kLeadingDigits) decimal.leading = decimal.leading * 10 + (digit - '0');
}

// Digits, then a point and more digits; true when there was any digit.
bool TakeMantissa(NumberCursor& cursor, DecimalText& decimal) {
  bool hasDigits = false;
  for (char c = cursor.Peek(); IsDigit(c); c = cursor.Peek()) {
    cursor.Take();
    AddDigit(decimal, c);
    hasDigits = true;
  }
  if (cursor.Peek() != '.') return hasDigits;
  cursor.Take();
  for (char c = cursor.Peek(); IsDigit(c); c = cursor.Peek()) {
    cursor.Take();
    AddDigit(decimal, c);
    --decimal.exponent;
    hasDigits = true;
  }
  return hasDigits;
}

// "E" or "D" in either case, an optional sign and digits.
void TakeExponent(NumberCursor& cursor, DecimalText& decimal) {
  const char marker = cursor.Peek();
  if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return;
  cursor.Take();
  bool negative = false;
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    negative = cursor.Peek() == '-';
    cursor.Take();
  }
  long long exponent = 0;
  for (char c = cursor.Peek(); IsDigit(c); c = cursor.Peek()) {
    cursor.Take();
    exponent = std::min(kExponentLimit, exponent * 10 + (c - '0'));
  }
  decimal.exponent += negative ? -exponent : exponent;
}

// Few digits and a small exponent: both are exact doubles, and one multiplication
// or division rounds correctly.
constexpr std::size_t kExactDigits = 15;
constexpr int kExactPowers = 22;
constexpr double kPowersOfTen[kExactPowers + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double LibraryValue(const DecimalText& decimal) {
  std::string text;
  for (const char c : decimal.mantissa) {
    if (IsDigit(c) && (c != '0' || !text.empty())) text.push_back(c);
  }
  text += 'e';
  text += std::to_string(decimal.exponent);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Infinite when the first digit stands before the point, zero otherwise.
    const long long firstExponent = static_cast<long long>(decimal.digitCount) - 1 + decimal.exponent;
    value = firstExponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

double DecimalValue(const DecimalText& decimal) {
  double value = 0;
  if (decimal.digitCount == 0) {
    value = 0;
  } else if (decimal.digitCount <= kExactDigits && std::llabs(decimal.exponent) <= kExactPowers) {
    value = static_cast<double>(decimal.leading);
    const double power = kPowersOfTen[std::llabs(decimal.exponent)];
    value = decimal.exponent < 0 ? value / power : value * power;
  } else {
    value = LibraryValue(decimal);
  }
  return decimal.negative ? -value : value;
}

NumberScan ScanDecimal(std::string_view text, NumberCursor& cursor) {
  NumberScan scan;
  DecimalText decimal;
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    decimal.negative = cursor.Peek() == '-';
    cursor.Take();
  }
  const std::size_t mantissaBegin = cursor.end();
  scan.hasDigits = TakeMantissa(cursor, decimal);
  decimal.mantissa = text.substr(mantissaBegin, cursor.end() - mantissaBegin);
  if (scan.hasDigits) TakeExponent(cursor, decimal);
  scan.value = DecimalValue(decimal);
  scan.end = cursor.end();
  return scan;
}

}  // namespace

NumberScan ScanNumber(std::string_view text, std::size_t start) {
  std::size_t position = std::min(start, text.size());
  while (position < text.size() && IsLeadingBlank(text[position])) ++position;
  if (const int radix = RadixPrefix(text, position)) {
    NumberCursor cursor(text, position + 2);
    return ScanRadix(cursor, radix);
  }
  NumberCursor cursor(text, position);
  return ScanDecimal(text, cursor);
}

double TextToNumber(std::string_view text) { return ScanNumber(text).value; }

std::optional<float> StoreAsSingle(double value) {
  // Values up to half a unit above the largest single still round to it.
  constexpr double kLargestSingle = std::numeric_limits<float>::max();
  constexpr double kRoundsToInfinity = kLargestSingle + 0x1p103;
  const double magnitude = std::fabs(value);
  if (!(magnitude < kRoundsToInfinity)) return std::nullopt;
  if (magnitude > kLargestSingle) {
    return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  }
  return static_cast<float>(value);
}
