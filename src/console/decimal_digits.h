#pragma once
// The exact decimal expansion of a double, digit by digit, so that numbers can be
// rounded half away from zero on their true value (the library conversions
// round half to even and cannot tell a true tie from a near one); and the pieces
// that the number forms share.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class DecimalDigits {
 public:
  // `magnitude` must be finite and not negative.
  explicit DecimalDigits(double magnitude);

  // Digits of the whole part (0 when the whole part is 0); Next() yields them
  // first, then the digits of the fraction, then zeros once the expansion ends.
  int wholeDigitCount() const { return wholeDigitCount_; }
  char Next();

 private:
  __extension__ typedef unsigned __int128 Fraction;

  void ExpandExactly(double magnitude);
  char NextFractionDigit();

  int wholeDigitCount_ = 0;
  int wholeDigitsGiven_ = 0;
  char wholeText_[20] = {};  // whole part of the fast form (below 2^64)
  Fraction fraction_ = 0;    // fast form: fraction_ / 2^shift_
  int shift_ = 0;
  bool exact_ = false;  // slow form: the whole expansion as text
  std::string exactText_;
  std::size_t exactIndex_ = 0;
};

// `significant` digits of a positive magnitude rounded half away from zero
// (trailing zeros kept), and the power of ten of the first one.
struct RoundedDigits {
  std::string digits;
  int firstExponent = 0;
};
RoundedDigits RoundSignificant(double magnitude, int significant);

// Copies `text` to `out` and returns the end of the copy. Texts of numbers and
// of file lines are a few characters: fixed-size moves, which the compiler
// does inline, cost less than a call.
inline char* CopyText(std::string_view text, char* out) {
  const std::size_t size = text.size();
  const char* in = text.data();
  if (size >= 8 && size <= 16) {
    std::memcpy(out, in, 8);
    std::memcpy(out + size - 8, in + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(out, in, 4);
    std::memcpy(out + size - 4, in + size - 4, 4);
  } else if (size > 16) {
    std::memcpy(out, in, size);
  } else {
    for (std::size_t i = 0; i < size; ++i) out[i] = in[i];
  }
  return out + size;
}

// The number print form of a single written at `out`, which has room for
// kLongestNumberPrintForm characters ("-1.234567E-38 "); returns its end.
inline constexpr std::size_t kLongestNumberPrintForm = 14;
char* AppendNumberPrintForm(float number, char* out);

// "E+07", "D-300": the letter, the sign and at least two digits (a double's
// exponent has at most three).
template <class Text>
void AppendExponent(Text& text, char letter, int exponent) {
  text.push_back(letter);
  text.push_back(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) text.push_back(static_cast<char>('0' + magnitude / 100));
  text.push_back(static_cast<char>('0' + magnitude / 10 % 10));
  text.push_back(static_cast<char>('0' + magnitude % 10));
}
