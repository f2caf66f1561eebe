/*
 * Checks the conversions between numbers and text in both directions: printing singles and
 * doubles, formatting by a pattern, trimming decimals, scanning a number out of a text, and
 * storing a double as a single. Many tests walk a table of literal cases. The random and stepped
 * ones compare with a second result, which ExactlyRounded and ExactPrintForm work out from the
 * decimal expansion of std::to_chars. The random generators have constant seeds, so a failing
 * value comes up again on the next run.
 */
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The expected text is compared whole, with the sign position in front and the blank behind.
struct PrintCase {
  float number;
  const char* printForm;
};

// A number that is not negative has a blank where the minus would stand, and negative zero prints
// like zero. Small numbers change to the exponent form by the digits they need, not by size alone:
// .001234 fits in seven decimals, but 0.01234567 would need eight and prints as 1.234567E-02.
TEST(NumberPrintFormTest, PrintsSignDigitsAndTrailingBlank) {
  const std::vector<PrintCase> cases = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {1.0f, " 1 "},
      {-1.0f, "-1 "},
      {0.5f, " .5 "},
      {-0.5f, "-.5 "},
      {2.5f, " 2.5 "},
      {100.0f, " 100 "},
      {1000.0f, " 1000 "},
      {1234567.0f, " 1234567 "},
      {1234567.5f, " 1234568 "},  // seven whole digits and a fraction: still the fixed form
      {-9999999.0f, "-9999999 "},
      {12345678.0f, " 1.234568E+07 "},
      {1e7f, " 1E+07 "},
      {1e-7f, " .0000001 "},
      {1e-8f, " 1E-08 "},
      {0.001234f, " .001234 "},
      {0.01234567f, " 1.234567E-02 "},
      {3.14159265f, " 3.141593 "},
      {1.0f / 3.0f, " .3333333 "},
      {-1.5e-10f, "-1.5E-10 "},
      {123.456f, " 123.456 "},
      {0.05f, " .05 "},
      {2.675f, " 2.675 "},
      {-12.5f, "-12.5 "},
      {1e20f, " 1E+20 "},
      {std::numeric_limits<float>::max(), " 3.402823E+38 "},
      {-std::numeric_limits<float>::max(), "-3.402823E+38 "},
      {std::numeric_limits<float>::min(), " 1.175494E-38 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
  };
  for (const PrintCase& c : cases) {
    EXPECT_EQ(NumberPrintForm(c.number), c.printForm) << "number " << c.number;
  }
}

TEST(NumberPrintFormTest, StringFormHasNoTrailingBlank) {
  EXPECT_EQ(NumberToText(1.0f), " 1");
  EXPECT_EQ(NumberToText(-0.5f), "-.5");
  EXPECT_EQ(NumberToText(1e7f), " 1E+07");
}

// The seventh digit is rounded on the exact value, halves away from zero; the
// library conversions would round these ties to even.
TEST(NumberPrintFormTest, RoundsExactHalvesAwayFromZero) {
  // The form is chosen after rounding: 9999999.5 has seven whole digits but rounds up to 10000000,
  // which needs eight, so it prints as 1E+07.
  const std::vector<PrintCase> cases = {
      {12345665.0f, " 1.234567E+07 "},   // exact tie, 6 is even
      {-12345665.0f, "-1.234567E+07 "},
      {12345675.0f, " 1.234568E+07 "},   // exact tie, odd
      {12345664.0f, " 1.234566E+07 "},
      {16777215.0f, " 1.677722E+07 "},
      {9.9999996e6f, " 1E+07 "},         // rounds up to ten to the seventh
      {9999999.5f, " 1E+07 "},
      {0.99999994f, " .9999999 "},
      {99999992.0f, " 9.999999E+07 "},
      {1.0000001f, " 1 "},               // stored as 1.00000011920928955...
      {0.125f, " .125 "},
      {1.2345675f, " 1.234568 "},        // stored as 1.23456752300262451...
      {1.2345665f, " 1.234566 "},        // stored as 1.23456645011901855...
  };
  for (const PrintCase& c : cases) {
    EXPECT_EQ(NumberPrintForm(c.number), c.printForm) << "number " << c.number;
  }
}

TEST(NumberPrintFormTest, FixedFormNeverHasMoreThanSevenDigits) {
  // Every float of a wide sample prints at most 7 digits, and reads back within
  // half a unit of its seventh digit.
  for (float value = 1e-12f; value < 1e12f; value *= 1.37f) {
    const std::string text = NumberToText(value);
    int digits = 0;
    // Counting stops at the E so that exponent digits are left out; the sign and the point do not
    // count either.
    for (std::size_t i = 0; i < text.size() && text[i] != 'E'; ++i) digits += text[i] >= '0' && text[i] <= '9';
    EXPECT_LE(digits, 7) << text;
    const double back = TextToNumber(text);
    // Half a unit of the seventh digit weighs most for a leading 1.000000, where it is 5E-7 of the
    // value; the bound lies slightly above that.
    EXPECT_NEAR(back, value, std::fabs(value) * 5.1e-7) << text;
  }
}

// The value `number` shows when rounded half away from zero to `digits`
// significant digits, worked out from the library's exact expansion.
double ExactlyRounded(double number, int digits) {
  // The text needs one digit, the point, 1100 decimals and the exponent, which fits. No double has
  // more than 767 significant digits, so nothing is rounded at this precision.
  char buffer[2000];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number),
                                    std::chars_format::scientific, 1100);
  std::string text(buffer, result.ptr);  // d.ddd...e+XX, exact
  const std::size_t exponentAt = text.find('e');
  // Takes the digit before the point and skips the point itself; fabs has removed the sign, so the
  // first digit is at index 0.
  std::string mantissa = text.substr(0, 1) + text.substr(2, static_cast<std::size_t>(digits - 1));
  int exponent = std::stoi(text.substr(exponentAt + 1));
  // With the point at index 1, the first dropped digit is at digits + 1. Because the expansion is
  // exact, this one digit decides the rounding, ties included.
  if (text[static_cast<std::size_t>(digits) + 1] >= '5') {
    // A carry may add a digit, as 9999999 becomes 10000000. The exponent below is still worked out
    // from the requested digits, so the value stays right.
    std::uint64_t whole = std::stoull(mantissa) + 1;
    mantissa = std::to_string(whole);
  }
  const std::string rounded = mantissa + "e" + std::to_string(exponent - digits + 1);
  double value = 0;
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), value);
  return number < 0 ? -value : value;
}

TEST(NumberPrintFormTest, AgreesWithTheExactExpansionForRandomSingles) {
  std::mt19937 random(20240601);
  for (int i = 0; i < 200000; ++i) {
    // Random bit patterns, unlike random values, spread over all exponents, both signs and the
    // denormal numbers; infinities and NaNs are skipped below.
    const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (!std::isfinite(value)) continue;
    const std::string text = NumberToText(value);
    // Both sides are the double nearest to the same short decimal, so they can be compared for
    // equality without a tolerance.
    ASSERT_EQ(TextToNumber(text), ExactlyRounded(value, 7)) << text << " for " << value;
  }
}

TEST(DoubleToTextTest, AgreesWithTheExactExpansionForRandomDoubles) {
  // The 64-bit generator is needed to fill every bit of a double.
  std::mt19937_64 random(20240602);
  for (int i = 0; i < 50000; ++i) {
    const auto value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
    if (!std::isfinite(value)) continue;
    std::string text = DoubleToText(value);
    // Doubles print their exponent with D. Changing it to E keeps this comparison apart from the
    // reader's D rule, which the scan table checks.
    if (const std::size_t d = text.find('D'); d != std::string::npos) text[d] = 'E';
    ASSERT_EQ(TextToNumber(text), ExactlyRounded(value, 16)) << text << " for " << value;
  }
}

// The limits are those of singles moved to sixteen digits: 1234567890123456 is still fixed and
// 1e16 is not, 1e-16 is still fixed and 1e-17 is not. The last case loses its seventeenth digit
// and prints as .3.
TEST(DoubleToTextTest, SixteenDigitsAndD) {
  const struct {
    double number;
    const char* text;
  } cases[] = {
      {0.0, " 0"},
      {1.0, " 1"},
      {-2.5, "-2.5"},
      {0.1, " .1"},
      {1.0 / 3.0, " .3333333333333333"},
      {2.0 / 3.0, " .6666666666666666"},   // stored as .66666666666666663...
      {0.7 + 0.1, " .7999999999999999"},
      {1234567890123456.0, " 1234567890123456"},
      {1e16, " 1D+16"},
      {12345678901234567.0, " 1.234567890123457D+16"},
      {-1.5e-20, "-1.5D-20"},
      {1e-16, " .0000000000000001"},
      {1e-17, " 1D-17"},
      {1e300, " 1D+300"},
      {3.141592653589793, " 3.141592653589793"},
      {0.30000000000000004, " .3"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleToText(c.number), c.text) << c.number;
}

// The exact decimal of a whole number or of a fraction of at most 7 binary
// digits, as the print form shows it: no trailing zeros, no "0" before the point.
std::string ExactPrintForm(double number) {
  char buffer[64];
  // A fraction of n binary digits ends after at most n decimals, as 1/128 is 0.0078125, so seven
  // decimals are exact here.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number), std::chars_format::fixed, 7);
  std::string digits(buffer, result.ptr);
  while (digits.back() == '0') digits.pop_back();
  // The zeros go first and stop at the point, so 100.0000000 becomes "100." and then "100" with
  // its own zeros kept.
  if (digits.back() == '.') digits.pop_back();
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return (number < 0 ? "-" : " ") + digits + " ";
}

// Nearly every number of a file is a whole number or a short exact decimal,
// which the print form writes without its general rounding: every such single
// up to seven digits, on both sides of each power of ten.
TEST(NumberPrintFormTest, ShortNumbersAreTheirExactDecimals) {
  for (int fractionBits = 0; fractionBits <= 7; ++fractionBits) {
    const double unit = std::ldexp(1.0, -fractionBits);
    // n binary digits can need n decimals, which leaves 7 - n whole digits: with two of them the
    // limit is 100000, and 99999.75 still has seven digits.
    const double limit = 1e7 / std::pow(10.0, fractionBits);  // seven digits in all
    // The step is one unit up to 64 units and then grows to about a 64th of the magnitude. It
    // stays a whole multiple of the unit, so each number keeps its short fraction.
    for (double magnitude = unit; magnitude < limit; magnitude += unit * std::ceil(magnitude / unit / 64)) {
      for (const double number : {magnitude, -magnitude, magnitude + unit, magnitude - unit}) {
        // Only the neighbour one unit above can reach the limit, where it would need an eighth
        // digit.
        if (number >= limit) continue;
        const auto single = static_cast<float>(number);
        // Guards the test itself: the conversion to a single must lose nothing, or the two forms
        // would describe different numbers.
        ASSERT_EQ(static_cast<double>(single), number);
        ASSERT_EQ(NumberPrintForm(single), ExactPrintForm(number)) << "number " << number;
      }
    }
  }
  // The growing steps may miss the places where the digit count changes, so these are tried by
  // name.
  for (const float whole : {9.0f, 10.0f, 99.0f, 100.0f, 99999.0f, 100000.0f, 999999.0f, 1000000.0f, 9999999.0f}) {
    EXPECT_EQ(NumberPrintForm(whole), ExactPrintForm(whole));
    EXPECT_EQ(NumberPrintForm(-whole), ExactPrintForm(-whole));
  }
  EXPECT_EQ(NumberPrintForm(std::numeric_limits<float>::infinity()), " INF ");
  EXPECT_EQ(NumberPrintForm(std::numeric_limits<float>::quiet_NaN()), " NAN ");
}

TEST(NumberPrintFormTest, NonFiniteValuesDoNotBreak) {
  EXPECT_EQ(NumberToText(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(NumberToText(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(NumberToText(std::numeric_limits<float>::quiet_NaN()), " NAN");
}

// The number is a double, so a case written with an f suffix passes the widened value of the
// single and may round differently from the same digits without it.
struct UsingCase {
  const char* pattern;
  double number;
  const char* text;
};

TEST(FormatUsingTest, PatternsInUse) {
  // The sign uses up a whole-number position: -0.5 in "#.###" drops its zero to fit, while -1.5
  // does not fit and gets a % in front. A negative number that rounds to zero keeps its minus. Up
  // to four missing positions still give the fixed form; with five, as for 1234567 in "##", the
  // exponent form follows the %, with the decimals of the pattern.
  const std::vector<UsingCase> cases = {
      {"#.###  ", 0.5, "0.500  "},
      {"#.###  ", 0, "0.000  "},
      {"#.###  ", -0.5, "-.500  "},
      {"#.###  ", 1.2345f, "1.235  "},     // the single: 1.23450005...
      {"#.###  ", 1.2345, "1.234  "},      // the double: 1.23449999...
      {"#.###  ", 7, "7.000  "},
      {"#.###  ", 12.5, "%12.500  "},
      {"#.###  ", -1.5, "%-1.500  "},
      {"#.###  ", -0.0004, "-.000  "},
      {"#.###  ", 0.0005, "0.001  "},     // an exact half of the last place
      {"#.###  ", 9.9996, "%10.000  "},   // rounding carries into a new digit
      {"#.###  ", 0.9996, "1.000  "},
      {" #.###  ", 3.25, " 3.250  "},
      {" #.###    ", -2.0, " %-2.000    "},
      {" #.##   ", 2.675f, " 2.67   "},   // stored as 2.67499995...
      {" #.##   ", 2.665, " 2.67   "},    // stored as 2.66500000000000003...
      {" #.##   ", 0.125, " 0.13   "},    // exact tie goes away from zero
      {" #.##   ", -0.125, " -.13   "},
      {" #.##            ", 1.0, " 1.00            "},
      {" ## ", 5, "  5 "},
      {" ## ", 12, " 12 "},
      {" ## ", 100, " %100 "},
      {" ## ", 0, "  0 "},
      {" ## ", -3, " -3 "},
      {" ## ", -0.4, " -0 "},
      {" ## ", 2.5, "  3 "},
      {" ## ", -12, " %-12 "},
      {" ## ", 123456, " %123456 "},      // four positions missing
      {" ## ", 1234567, " %1E+06 "},      // more than four: exponent form
      {"#.###  ", 123456.7891, "%1.235E+05  "},
      {"#.###  ", -1e300, "%-1.000E+300  "},
      {" #.##   ", 1e-30, " 0.00   "},
  };
  for (const UsingCase& c : cases) {
    EXPECT_EQ(FormatUsing(c.pattern, c.number), c.text) << '"' << c.pattern << "\" " << c.number;
  }
}

// A pattern without a field comes back unchanged and the number is not shown. With no position
// before the point, 0.5 still fits, since its whole part is zero.
TEST(FormatUsingTest, LiteralsAroundTheFieldStayAsTheyStand) {
  EXPECT_EQ(FormatUsing("Fx=###.# kN", 12.34), "Fx= 12.3 kN");
  EXPECT_EQ(FormatUsing("senza campo", 5), "senza campo");
  EXPECT_EQ(FormatUsing(".##", 0.5), ".50");
}

// The end is the index just behind the last character used. hasDigits tells a real 0 from a text
// without a number, as both give the value 0.
struct ScanCase {
  const char* text;
  double value;
  std::size_t end;
  bool hasDigits;
};

TEST(ScanNumberTest, TextToNumberRules) {
  // Blanks and line ends between digits are skipped, but those behind the number are not counted
  // in the end: "1 2" ends at 3 and "5 x" at 1. An exponent letter without digits is used up and
  // changes nothing. For "0.0001E-320" the scale of digits and exponent together counts: 1E-324 is
  // too small for a double and gives 0.
  const std::vector<ScanCase> cases = {
      {"", 0, 0, false},
      {"   ", 0, 3, false},
      {"abc", 0, 0, false},
      {"12", 12, 2, true},
      {"  12  ", 12, 4, true},
      {"\t\n12", 12, 4, true},
      {"1 2", 12, 3, true},
      {"1\r\n2", 12, 4, true},
      {"1.5E2", 150, 5, true},
      {"1.5e2", 150, 5, true},
      {"1.5D2", 150, 5, true},
      {"1.5d-2", 0.015, 6, true},
      {"-7", -7, 2, true},
      {"+7", 7, 2, true},
      {"- 7", -7, 3, true},
      {".5", 0.5, 2, true},
      {"-.25", -0.25, 4, true},
      {"5x", 5, 1, true},
      {"5 x", 5, 1, true},
      {"5,6", 5, 1, true},
      {"1.2.3", 1.2, 3, true},
      {"3E", 3, 2, true},
      {"3E+", 3, 3, true},
      {"E5", 0, 0, false},
      {"-", 0, 1, false},
      {"007", 7, 3, true},
      {"0", 0, 1, true},
      {"&H1F", 31, 4, true},
      {"&hff", 255, 4, true},
      {"&O17", 15, 4, true},
      {"&O8", 0, 2, false},
      {"&X1", 0, 0, false},
      {"1E400", std::numeric_limits<double>::infinity(), 5, true},
      {"-1E400", -std::numeric_limits<double>::infinity(), 6, true},
      {"1E-400", 0, 6, true},
      {"0.0001E-320", 0, 11, true},
      {"1E99999999999999999999", std::numeric_limits<double>::infinity(), 22, true},
  };
  for (const ScanCase& c : cases) {
    const NumberScan scan = ScanNumber(c.text);
    EXPECT_EQ(scan.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(scan.end, c.end) << '"' << c.text << '"';
    EXPECT_EQ(scan.hasDigits, c.hasDigits) << '"' << c.text << '"';
  }
}

// The end counts from the start of the whole text, not from the given position. A start behind the
// text is brought back to its length, here 1.
TEST(ScanNumberTest, StartsAtTheGivenPosition) {
  const NumberScan scan = ScanNumber("5, 6 ,7", 2);
  EXPECT_EQ(scan.value, 6);
  EXPECT_EQ(scan.end, 4u);
  EXPECT_EQ(ScanNumber("5", 9).end, 1u);
}

// 9007199254740993 is 2 to the 53rd plus 1, midway between two doubles, and must give the lower
// one, 9007199254740992.
TEST(ScanNumberTest, DecimalTextIsCorrectlyRounded) {
  // Each text must give exactly the double the compiler makes of it.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0.1", 0.1},
      {"2.675", 2.675},
      {"9007199254740993", 9007199254740993.0},  // halfway: to even
      {"1.7976931348623157E308", 1.7976931348623157e308},
      {"4.9406564584124654E-324", 4.9406564584124654e-324},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"0.000000000000000000000000000001", 1e-30},
      {"3.4028235E+38", 3.4028235e38},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << c.text;
}

// Overflow is judged after rounding: 3.40282356e38 lies above the largest single but nearer to it
// than to the next step, so it is kept. NaN is refused like an overflow, while a number too small
// is stored as 0.
TEST(StoreAsSingleTest, RoundsToNearestAndRefusesOverflow) {
  EXPECT_EQ(StoreAsSingle(0.1), 0.1f);
  EXPECT_EQ(StoreAsSingle(-2.5), -2.5f);
  EXPECT_EQ(StoreAsSingle(3.4028235e38), std::numeric_limits<float>::max());
  EXPECT_EQ(StoreAsSingle(3.40282356e38), std::numeric_limits<float>::max());  // still rounds down
  EXPECT_EQ(StoreAsSingle(-3.40282356e38), -std::numeric_limits<float>::max());
  EXPECT_FALSE(StoreAsSingle(3.5e38).has_value());
  EXPECT_FALSE(StoreAsSingle(-1e39).has_value());
  EXPECT_FALSE(StoreAsSingle(std::numeric_limits<double>::infinity()).has_value());
  EXPECT_FALSE(StoreAsSingle(std::numeric_limits<double>::quiet_NaN()).has_value());
  EXPECT_EQ(StoreAsSingle(1e-50), 0.0f);
}

TEST(NumberTextTest, PrintFormReadsBackAsTheSameSingle) {
  // What the files hold must read back as the value it was written from when
  // the value has at most 7 significant digits.
  const float values[] = {0.0f, 1.0f, -1.0f, 0.5f, 12.75f, -3.125f, 1234567.0f, 1e7f, 1.5e-10f, 0.001234f, 210000.0f, 9.81f};
  for (const float value : values) {
    // The text passes through a double before it becomes a single again, and its trailing blank
    // must not disturb the reading. An empty result would fail the comparison as well.
    EXPECT_EQ(StoreAsSingle(TextToNumber(NumberPrintForm(value))), value) << value;
  }
}

}  // namespace

// Unlike the print form, this text has no sign position and keeps the 0 before the point. The
// minus is dropped when rounding leaves zero, as -0.00001 to 3 decimals gives "0", and whole zeros
// are not trimmed, so 100 stays "100".
TEST(TrimmedDecimalsTest, RoundsAndDropsTrailingZerosAndNegativeZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{6, 3, "6"},
                                         {3.5, 3, "3.5"},
                                         {0.25, 3, "0.25"},
                                         {-0.00001, 3, "0"},
                                         {-2.00004, 4, "-2"},
                                         {12.34567, 4, "12.3457"},
                                         {100, 0, "100"}}) {
    EXPECT_EQ(TrimmedDecimals(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
  }
}
