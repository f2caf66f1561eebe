/*
 * Turns a double into its exact decimal digits and rounds them to a number of significant digits.
 * The constructor splits the bits into a mantissa and a power of two; a value whose whole part
 * fits in 64 bits and whose fraction needs at most 124 is kept as digit text and a 128-bit
 * fraction, while the rest is written out in full as text. Next() hands out digits from whichever
 * form was chosen, so each call moves the expansion on. RoundSignificant draws one digit beyond
 * those it keeps, and as the expansion is exact, that digit alone decides the rounding.
 */
#include "console/decimal_digits.h"

#include <bit>
#include <charconv>

namespace {

constexpr int kMantissaBits = 52;
constexpr int kExponentBias = 1075;  // value = mantissa * 2^(field - bias)
constexpr int kMaxFastShift = 124;   // fraction * 10 still fits in 128 bits

}  // namespace

DecimalDigits::DecimalDigits(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto exponentField = static_cast<int>((bits >> kMantissaBits) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
  // A field of 0 marks a subnormal: no implied top bit, and the same power of two as field 1.
  int exponent = 1 - kExponentBias;
  if (exponentField != 0) {
    mantissa |= std::uint64_t{1} << kMantissaBits;
    exponent = exponentField - kExponentBias;
  }
  if (mantissa == 0) return;  // zero: no whole digits, fraction all zeros
  // Without its trailing zero bits 0.5 becomes 1 * 2^-1, so the shift stays small and more values
  // fit the fast form.
  const int trailingZeros = std::countr_zero(mantissa);
  mantissa >>= trailingZeros;
  exponent += trailingZeros;

  std::uint64_t whole = 0;
  if (exponent >= 0) {
    if (std::bit_width(mantissa) + exponent > 64) {
      ExpandExactly(magnitude);
      return;
    }
    whole = mantissa << exponent;
  } else {
    shift_ = -exponent;
    if (shift_ > kMaxFastShift) {
      ExpandExactly(magnitude);
      return;
    }
    // Shifting a 64-bit value by 64 or more is undefined; the mantissa has at most 53 bits, so the
    // whole part is 0 there.
    whole = shift_ >= 64 ? 0 : mantissa >> shift_;
    fraction_ = Fraction{mantissa} & ((Fraction{1} << shift_) - 1);
  }
  if (whole != 0) {
    const auto result = std::to_chars(wholeText_, wholeText_ + sizeof wholeText_, whole);
    wholeDigitCount_ = static_cast<int>(result.ptr - wholeText_);
  }
}

void DecimalDigits::ExpandExactly(double magnitude) {
  // 1074 fraction digits hold the exact expansion of every double.
  constexpr int kFractionDigits = 1074;
  exactText_.resize(309 + 2 + kFractionDigits);
  const auto result = std::to_chars(exactText_.data(), exactText_.data() + exactText_.size(),
                                    magnitude, std::chars_format::fixed, kFractionDigits);
  exactText_.resize(static_cast<std::size_t>(result.ptr - exactText_.data()));
  exact_ = true;
  const std::size_t point = exactText_.find('.');
  // A lone "0" counts as no whole digits, so reading starts behind the point; otherwise Next()
  // steps over the point when it gets there.
  if (exactText_.compare(0, point, "0") == 0) {
    exactIndex_ = point + 1;
  } else {
    wholeDigitCount_ = static_cast<int>(point);
  }
}

char DecimalDigits::Next() {
  if (exact_) {
    if (exactIndex_ < exactText_.size() && exactText_[exactIndex_] == '.') ++exactIndex_;
    return exactIndex_ < exactText_.size() ? exactText_[exactIndex_++] : '0';
  }
  if (wholeDigitsGiven_ < wholeDigitCount_) return wholeText_[wholeDigitsGiven_++];
  return NextFractionDigit();
}

char DecimalDigits::NextFractionDigit() {
  if (fraction_ == 0) return '0';
  // For 2.5 the fraction is 1 with shift 1: times 10 gives 10, whose upper part is the digit 5,
  // and 0 remains.
  fraction_ *= 10;
  const auto digit = static_cast<char>('0' + static_cast<int>(fraction_ >> shift_));
  fraction_ &= (Fraction{1} << shift_) - 1;
  return digit;
}

RoundedDigits RoundSignificant(double magnitude, int significant) {
  RoundedDigits rounded;
  if (magnitude == 0) {
    rounded.digits.assign(static_cast<std::size_t>(significant), '0');
    return rounded;
  }
  DecimalDigits expansion(magnitude);
  char digit = expansion.Next();
  if (expansion.wholeDigitCount() > 0) {
    rounded.firstExponent = expansion.wholeDigitCount() - 1;
  } else {
    rounded.firstExponent = -1;
    // Ends because the magnitude is not zero; 0.05 skips one zero and gets exponent -2.
    for (; digit == '0'; digit = expansion.Next()) --rounded.firstExponent;
  }
  rounded.digits.push_back(digit);
  while (static_cast<int>(rounded.digits.size()) < significant) rounded.digits.push_back(expansion.Next());
  if (expansion.Next() >= '5') {  // the true value is at or above the half
    int position = significant - 1;
    for (; position >= 0 && rounded.digits[position] == '9'; --position) rounded.digits[position] = '0';
    if (position >= 0) {
      ++rounded.digits[position];
    } else {
      // All nines: 9.96 to two digits goes from "99" to "100", is cut back to "10", and the
      // exponent rises to 1.
      rounded.digits.insert(rounded.digits.begin(), '1');
      rounded.digits.pop_back();
      ++rounded.firstExponent;
    }
  }
  return rounded;
}
