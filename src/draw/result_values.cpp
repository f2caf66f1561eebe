/*
 * Turns computed values into short decimal text and into round factors and scales of the 1-2-5
 * series. The two scale functions lean on the rounding pair in opposite directions, the
 * exaggeration downward and the units per centimetre upward, so that both keep the drawing within
 * its intended size.
 */
#include "draw/result_values.h"

#include <cmath>
#include <cstdio>

std::string ThreeDigits(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  // The place of the third digit: 0.01234 has exponent -2, so unit 0.0001, and is written
  // "0.0123".
  const double unit = std::pow(10.0, exponent - 2);
  const double rounded = std::round(value / unit) * unit;
  // Rounding may carry into a new digit (999.6 → 1000): count the digits again.
  const int roundedExponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
  const int decimals = roundedExponent >= 2 ? 0 : 2 - roundedExponent;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  std::string result = text;
  return result == "-0" ? "0" : result;
}

namespace {

constexpr double kSteps[] = {1, 2, 5};

}  // namespace

double RoundUp125(double value) {
  const double decade = std::pow(10.0, std::floor(std::log10(value)));
  for (const double step : kSteps)
    if (step * decade >= value * (1 - 1e-12)) return step * decade;
  // Above 5 the next decade takes over: 7 gives 10.
  return 10 * decade;
}

double RoundDown125(double value) {
  const double decade = std::pow(10.0, std::floor(std::log10(value)));
  for (int i = 2; i >= 0; --i)
    if (kSteps[i] * decade <= value * (1 + 1e-12)) return kSteps[i] * decade;
  return decade;
}

double ExaggerationFactor(double frameSize, double largestDisplacement) {
  if (!(largestDisplacement > 0) || !(frameSize > 0)) return 1;
  // A 10 m frame moving 0.004 m gives 250, rounded down to 200.
  return RoundDown125(0.1 * frameSize / largestDisplacement);
}

double UnitsPerCentimetre(double largestValue, double largestCentimetres) {
  if (!(largestValue > 0)) return 0;
  // A largest value of 130 over 2 cm gives 65, rounded up to 100, so it is drawn 1.3 cm long.
  return RoundUp125(largestValue / largestCentimetres);
}
