#pragma once
// The exact decimal expansion of a double, digit by digit, so that numbers can be
// rounded half away from zero on their true value (the library conversions
// round half to even and cannot tell a true tie from a near one); and the pieces
// that the number forms share.
#include <cstdint>
#include <string>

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
