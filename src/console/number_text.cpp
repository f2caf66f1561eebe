// Number to text: the string form and the number print form.
#include "console/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "console/decimal_digits.h"

namespace {

constexpr int kSingleDigits = 7;
constexpr double kSingleWholeLimit = 1e7;
constexpr int kDoubleDigits = 16;
constexpr double kDoubleWholeLimit = 1e16;
constexpr double kPowersOfTenUpTo7[kSingleDigits + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

// A number text written in place into a buffer that has room for it: the
// longest is a double's fixed form, sign, point, 15 zeros and 16 digits, and a
// trailing blank.
constexpr std::size_t kLongestText = 40;

class TextCursor {
 public:
  explicit TextCursor(char* out) : end_(out) {}
  void push_back(char c) { *end_++ = c; }
  void append(std::string_view text) { end_ = CopyText(text, end_); }
  void append(std::size_t count, char c) { end_ = std::fill_n(end_, count, c); }
  char* end() const { return end_; }

 private:
  char* end_;
};

// A text of at most kLongestText characters built on the stack.
class SmallText {
 public:
  TextCursor& cursor() { return cursor_; }
  std::string str() const { return std::string(data_, static_cast<std::size_t>(cursor_.end() - data_)); }

 private:
  char data_[kLongestText];
  TextCursor cursor_{data_};
};

// The fixed form of `digits` with `wholeDigits` of them before the point:
// 1000, 123.456, .05 (no "0" before the point).
void AppendFixedForm(TextCursor& text, std::string_view digits, int wholeDigits) {
  const int count = static_cast<int>(digits.size());
  if (wholeDigits >= count) {
    text.append(digits);
    text.append(static_cast<std::size_t>(wholeDigits - count), '0');
  } else if (wholeDigits > 0) {
    text.append(digits.substr(0, static_cast<std::size_t>(wholeDigits)));
    text.push_back('.');
    text.append(digits.substr(static_cast<std::size_t>(wholeDigits)));
  } else {
    text.push_back('.');
    text.append(static_cast<std::size_t>(-wholeDigits), '0');
    text.append(digits);
  }
}

// The digits form of D x 10^e: fixed when it needs at most `limit` digits and
// positions, exponent form otherwise.
void AppendDigitsForm(TextCursor& text, std::string_view digits, int firstExponent, int limit,
                      char exponentLetter) {
  const int count = static_cast<int>(digits.size());
  const int lastExponent = firstExponent - count + 1;
  const int wholeDigits = firstExponent + 1;
  if (std::abs(lastExponent) > limit || wholeDigits > limit) {
    text.push_back(digits[0]);
    if (count > 1) {
      text.push_back('.');
      text.append(digits.substr(1));
    }
    AppendExponent(text, exponentLetter, firstExponent);
  } else {
    AppendFixedForm(text, digits, wholeDigits);
  }
}

std::string_view NonFiniteText(double number) {
  if (std::isnan(number)) return " NAN";
  return number < 0 ? "-INF" : " INF";
}

std::string_view WithoutTrailingZeros(std::string_view digits) {
  return digits.substr(0, digits.find_last_not_of('0') + 1);
}

// The decimal digits of `value`, written from the last back into the end of
// `buffer`, two at a time: cheaper than a general conversion for the few
// digits of a single.
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

template <class Unsigned, std::size_t Size>
std::string_view DigitsOf(Unsigned value, char (&buffer)[Size]) {
  char* first = buffer + Size;
  while (value >= 100) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    *--first = kDigitPairs[pair + 1];
    *--first = kDigitPairs[pair];
  }
  if (value >= 10) {
    *--first = kDigitPairs[static_cast<std::size_t>(value) * 2 + 1];
    *--first = kDigitPairs[static_cast<std::size_t>(value) * 2];
  } else {
    *--first = static_cast<char>('0' + value);
  }
  return {first, static_cast<std::size_t>(buffer + Size - first)};
}

// The digits of `value`, `count` of them (leading zeros where `value` has
// fewer), written in place at `out`, two at a time from the last; returns
// their end. No buffer and no copy: a file holds millions of short numbers.
char* PutDigits(std::uint32_t value, int count, char* out) {
  char* const end = out + count;
  char* first = end;
  for (; count >= 2; count -= 2) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    *--first = kDigitPairs[pair + 1];
    *--first = kDigitPairs[pair];
  }
  if (count == 1) *--first = static_cast<char>('0' + value % 10);
  return end;
}

// How many digits `value` has (1 for 0).
int DigitCount(std::uint32_t value) {
  int count = 1;
  for (std::uint32_t bound = 10; count < 10 && value >= bound; bound *= 10) ++count;
  return count;
}

// The digits form of a single that is a whole number below 10^7 or an exact
// short decimal (see AppendShortDecimal), written straight at `out`, sign
// position first; null for any other single (NaN and infinities too). The
// same text as AppendSingle gives, without its buffers: nearly every number a
// file holds is one of these.
char* PutShortSingle(float number, char* out) {
  const float magnitude = std::fabs(number);
  if (!(magnitude < static_cast<float>(kSingleWholeLimit))) return nullptr;
  const auto whole = static_cast<std::uint32_t>(magnitude);
  if (static_cast<float>(whole) == magnitude) {
    *out = number < 0 ? '-' : ' ';
    return PutDigits(whole, DigitCount(whole), out + 1);
  }
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const int exponentField = static_cast<int>(bits >> 23);
  if (exponentField == 0) return nullptr;
  const std::uint32_t mantissa = (bits & 0x7fffff) | 0x800000;
  const int fractionBits = 150 - exponentField - std::countr_zero(mantissa);
  if (fractionBits < 1 || fractionBits > kSingleDigits) return nullptr;
  const double scaled = static_cast<double>(magnitude) * kPowersOfTenUpTo7[fractionBits];  // exact
  if (!(scaled < kSingleWholeLimit)) return nullptr;
  const auto digits = static_cast<std::uint32_t>(scaled);
  const auto power = static_cast<std::uint32_t>(kPowersOfTenUpTo7[fractionBits]);
  *out++ = number < 0 ? '-' : ' ';
  if (whole != 0) out = PutDigits(whole, DigitCount(whole), out);  // no "0" before the point
  *out++ = '.';
  return PutDigits(digits % power, fractionBits, out);
}

// Whole numbers below the limit are their own digits: the common case, and it
// needs no expansion.
// (The limits are far below 2^63, so the conversion to a whole number is
// defined, and comparing it back is cheaper than a call of floor.)
bool AppendWholeNumber(TextCursor& text, double magnitude, double limit) {
  if (!(magnitude < limit)) return false;
  const auto whole = static_cast<std::uint64_t>(magnitude);
  if (static_cast<double>(whole) != magnitude) return false;
  char buffer[24];
  if (whole <= UINT32_MAX) {
    text.append(DigitsOf(static_cast<std::uint32_t>(whole), buffer));  // 32-bit division is cheaper
  } else {
    text.append(DigitsOf(whole, buffer));
  }
  return true;
}

// A single with at most 7 binary fraction bits whose value times 10^7 is below
// 10^7 x 10^(fraction bits) is an exact decimal of at most 7 significant digits
// (-2.5, 12.75, 0.125): its digits are the whole number value x 10^k, k being
// its fraction bits, and no rounding is needed. False for any other single.
bool AppendShortDecimal(TextCursor& text, float magnitude) {
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const int exponentField = static_cast<int>(bits >> 23);
  const std::uint32_t mantissa = (bits & 0x7fffff) | 0x800000;
  if (exponentField == 0) return false;
  const int fractionBits = 150 - exponentField - std::countr_zero(mantissa);
  if (fractionBits < 1 || fractionBits > kSingleDigits) return false;
  // Exact: 24 bits of mantissa times the 17 bits of 10^7 fit in a double.
  const double scaled = static_cast<double>(magnitude) * kPowersOfTenUpTo7[fractionBits];
  if (!(scaled < kSingleWholeLimit)) return false;
  char buffer[24];
  const std::string_view digits = DigitsOf(static_cast<std::uint32_t>(scaled), buffer);
  AppendFixedForm(text, digits, static_cast<int>(digits.size()) - fractionBits);
  return true;
}

// ------------------------------------------------------------ exact single rounding

__extension__ typedef unsigned __int128 Wide;

constexpr int kMostScale = 38;  // 2^24 * 5^38 still fits in 128 bits

constexpr Wide PowerOf(unsigned base, int exponent) {
  Wide power = 1;
  for (int i = 0; i < exponent; ++i) power *= base;
  return power;
}

template <unsigned Base>
struct PowerTable {
  Wide values[kMostScale + 1];
  constexpr PowerTable() : values() {
    for (int i = 0; i <= kMostScale; ++i) values[i] = PowerOf(Base, i);
  }
};
constexpr PowerTable<5> kPowersOfFive;
constexpr PowerTable<10> kPowersOfTen;

constexpr Wide kTooLarge = ~Wide{0};

int LeadingZeros(Wide value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// value / 10^exponent; in 64 bits when both fit, which is much cheaper.
Wide DivideByPowerOfTen(Wide value, int exponent) {
  const Wide power = kPowersOfTen.values[exponent];
  if ((value >> 64) == 0 && (power >> 64) == 0) {
    return static_cast<std::uint64_t>(value) / static_cast<std::uint64_t>(power);
  }
  return value / power;
}

// floor(mantissa * 2^binaryExponent * 10^scale), exactly; kTooLarge when it
// would not fit.
Wide ScaledFloor(std::uint32_t mantissa, int binaryExponent, int scale) {
  Wide value = mantissa;
  int shift = binaryExponent;
  if (scale >= 0) {
    value *= kPowersOfFive.values[scale];  // 10^s = 5^s * 2^s
    shift += scale;
  }
  if (shift >= 0) {
    if (shift > LeadingZeros(value)) return kTooLarge;
    value <<= shift;
  } else {
    value = -shift >= 128 ? 0 : value >> -shift;
  }
  if (scale < 0) value = DivideByPowerOfTen(value, -scale);
  return value;
}

// The seven digits of a finite, positive single rounded half away from zero,
// and the power of ten of the first one; false when the value is too small for
// the exact integer form.
bool RoundSingle(float magnitude, std::uint32_t& sevenDigits, int& firstExponent) {
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const int exponentField = static_cast<int>(bits >> 23);
  std::uint32_t mantissa = bits & 0x7fffff;
  int binaryExponent = -149;
  if (exponentField != 0) {
    mantissa |= 0x800000;
    binaryExponent = exponentField - 150;
  }
  const int powerOfTwo = binaryExponent + std::bit_width(mantissa) - 1;
  const int estimate = (powerOfTwo * 78913) >> 18;  // floor(powerOfTwo * log10(2))
  int scale = kSingleDigits - estimate;
  if (scale > kMostScale) return false;
  Wide eightDigits = ScaledFloor(mantissa, binaryExponent, scale);
  if (eightDigits >= 100'000'000) eightDigits = ScaledFloor(mantissa, binaryExponent, --scale);
  if (eightDigits < 10'000'000 || eightDigits >= 100'000'000) return false;
  auto rounded = (static_cast<std::uint32_t>(eightDigits) + 5) / 10;  // the eighth digit decides
  firstExponent = kSingleDigits - scale;
  if (rounded == 10'000'000) {
    rounded = 1'000'000;
    ++firstExponent;
  }
  sevenDigits = rounded;
  return true;
}

// The sign position and the digits form of a finite single.
void AppendSingle(TextCursor& text, float number) {
  text.push_back(number < 0 ? '-' : ' ');
  const float magnitude = std::fabs(number);
  if (AppendWholeNumber(text, magnitude, kSingleWholeLimit)) return;
  if (AppendShortDecimal(text, magnitude)) return;
  std::uint32_t sevenDigits = 0;
  int firstExponent = 0;
  if (RoundSingle(magnitude, sevenDigits, firstExponent)) {
    char digits[8];
    std::to_chars(digits, digits + sizeof digits, sevenDigits);
    AppendDigitsForm(text, WithoutTrailingZeros({digits, kSingleDigits}), firstExponent, kSingleDigits, 'E');
  } else {
    const RoundedDigits rounded = RoundSignificant(magnitude, kSingleDigits);
    AppendDigitsForm(text, WithoutTrailingZeros(rounded.digits), rounded.firstExponent, kSingleDigits, 'E');
  }
}

}  // namespace

char* AppendNumberPrintForm(float number, char* out) {
  if (char* end = PutShortSingle(number, out)) {
    *end = ' ';
    return end + 1;
  }
  TextCursor text(out);
  if (std::isfinite(number)) {
    AppendSingle(text, number);
  } else {
    text.append(NonFiniteText(number));
  }
  text.push_back(' ');
  return text.end();
}

std::string NumberToText(float number) {
  if (!std::isfinite(number)) return std::string(NonFiniteText(number));
  SmallText text;
  AppendSingle(text.cursor(), number);
  return text.str();
}

std::string DoubleToText(double number) {
  if (!std::isfinite(number)) return std::string(NonFiniteText(number));
  SmallText text;
  TextCursor& cursor = text.cursor();
  cursor.push_back(number < 0 ? '-' : ' ');
  const double magnitude = std::fabs(number);
  if (!AppendWholeNumber(cursor, magnitude, kDoubleWholeLimit)) {
    const RoundedDigits rounded = RoundSignificant(magnitude, kDoubleDigits);
    AppendDigitsForm(cursor, WithoutTrailingZeros(rounded.digits), rounded.firstExponent, kDoubleDigits, 'D');
  }
  return text.str();
}

std::string NumberPrintForm(float number) {
  char buffer[kLongestNumberPrintForm];
  return std::string(buffer, AppendNumberPrintForm(number, buffer));
}

std::string TrimmedDecimals(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string words = text;
  if (words.find('.') != std::string::npos) {
    while (words.back() == '0') words.pop_back();
    if (words.back() == '.') words.pop_back();
  }
  return words == "-0" ? "0" : words;
}
