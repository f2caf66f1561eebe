// Formatted numbers: a pattern's literals around one "#" field.
#include <cmath>
#include <optional>

#include "console/decimal_digits.h"
#include "console/number_text.h"

namespace {

// Where the field lies in the pattern (`end` is one past it) and its places on each side of the
// point: "###.##" gives 3 and 2. A minus sign uses up one of the whole positions.
struct NumericField {
  std::size_t begin = 0;
  std::size_t end = 0;
  int wholePositions = 0;
  int decimals = 0;
  bool hasPoint = false;
};

// The one "#" field of a pattern, with an optional point that has "#" behind it.
std::optional<NumericField> FindField(std::string_view pattern) {
  // A point without a "#" behind it is literal text, so "##." is a field of two positions followed
  // by a point.
  const auto isPointField = [&](std::size_t at) {
    return pattern[at] == '.' && at + 1 < pattern.size() && pattern[at + 1] == '#';
  };
  std::size_t position = 0;
  while (position < pattern.size() && pattern[position] != '#' && !isPointField(position)) ++position;
  if (position == pattern.size()) return std::nullopt;
  NumericField field;
  field.begin = position;
  for (; position < pattern.size() && pattern[position] == '#'; ++position) ++field.wholePositions;
  if (position < pattern.size() && isPointField(position)) {
    field.hasPoint = true;
    for (++position; position < pattern.size() && pattern[position] == '#'; ++position) ++field.decimals;
  }
  field.end = position;
  return field;
}

// A magnitude rounded half away from zero to `decimals` places: the whole-part
// digits (empty for 0) and exactly `decimals` fraction digits.
struct FixedDigits {
  std::string whole;
  std::string fraction;
};

FixedDigits RoundFixed(double magnitude, int decimals) {
  DecimalDigits expansion(magnitude);
  std::string digits;
  for (int i = 0; i < expansion.wholeDigitCount() + decimals; ++i) digits.push_back(expansion.Next());
  // The digit after the last kept one decides. 9.999 to two places goes from "999" to "1000",
  // which splits into "10" and "00"; 0.5 to none starts with no digits at all and becomes "1".
  if (expansion.Next() >= '5') {
    int position = static_cast<int>(digits.size()) - 1;
    for (; position >= 0 && digits[position] == '9'; --position) digits[position] = '0';
    if (position >= 0) {
      ++digits[position];
    } else {
      digits.insert(digits.begin(), '1');
    }
  }
  // Counted from the end, so a digit added by the carry falls to the whole part.
  const std::size_t wholeLength = digits.size() - static_cast<std::size_t>(decimals);
  FixedDigits fixed{digits.substr(0, wholeLength), digits.substr(wholeLength)};
  fixed.whole.erase(0, std::min(fixed.whole.find_first_not_of('0'), fixed.whole.size()));
  return fixed;
}

// A field too narrow by more than four positions shows the value in exponent
// form, with as many decimals as the field has.
void AppendExponentialField(std::string& text, double magnitude, int decimals) {
  // One digit goes before the point, hence one more than the decimals.
  const RoundedDigits rounded = RoundSignificant(magnitude, decimals + 1);
  text.push_back(rounded.digits[0]);
  if (decimals > 0) {
    text.push_back('.');
    text.append(rounded.digits, 1);
  }
  AppendExponent(text, 'E', rounded.firstExponent);
}

constexpr int kMostMissingPositions = 4;

void AppendField(std::string& text, const NumericField& field, double number) {
  const bool negative = number < 0;
  // These have no digits to expand; the text ignores the width of the field.
  if (!std::isfinite(number)) {
    text += std::isnan(number) ? "%NAN" : negative ? "%-INF" : "%INF";
    return;
  }
  const double magnitude = std::fabs(number);
  const FixedDigits fixed = RoundFixed(magnitude, field.decimals);
  const int sign = negative ? 1 : 0;
  const int needed = static_cast<int>(fixed.whole.size()) + sign;
  if (needed <= field.wholePositions) {
    // A value below 1 shows its zero only if a position is left for it: in "#.##", 0.5 gives
    // "0.50" but -0.5 gives "-.50", the minus having taken the only place.
    if (fixed.whole.empty() && needed < field.wholePositions) {
      text.append(static_cast<std::size_t>(field.wholePositions - sign - 1), ' ');
      if (negative) text.push_back('-');
      text.push_back('0');
    } else {
      text.append(static_cast<std::size_t>(field.wholePositions - needed), ' ');
      if (negative) text.push_back('-');
      text.append(fixed.whole);
    }
  } else {
    text.push_back('%');  // the field is too narrow: it grows
    if (negative) text.push_back('-');
    // In "##", 123456 lacks four positions and gives "%123456"; 1234567 lacks five and gives
    // "%1E+06". The exponent form writes its own point and decimals, so the return skips those
    // below.
    if (needed - field.wholePositions > kMostMissingPositions) {
      AppendExponentialField(text, magnitude, field.decimals);
      return;
    }
    text.append(fixed.whole);
  }
  if (field.hasPoint) {
    text.push_back('.');
    text.append(fixed.fraction);
  }
}

}  // namespace

// Only the first field is filled; the text on both sides is copied as it stands, so "T=##.# C"
// with 7.25 gives "T= 7.3 C". A pattern without a field comes back unchanged and the number is not
// shown.
std::string FormatUsing(std::string_view pattern, double number) {
  const std::optional<NumericField> field = FindField(pattern);
  if (!field) return std::string(pattern);
  std::string text(pattern.substr(0, field->begin));
  AppendField(text, *field, number);
  text.append(pattern.substr(field->end));
  return text;
}
