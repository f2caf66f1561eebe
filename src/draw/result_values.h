#pragma once
// The numbers of the results' drawing: values written to three significant
// digits, and the round factors and scales the drawing states.
#include <string>

// `value` to three significant digits, in plain decimals ("0.0123", "12.3",
// "1230", "-4.56"); 0 for a value that is not finite or rounds to nothing.
std::string ThreeDigits(double value);

// The smallest of 1, 2, 5 × 10^k that is at least `value` (> 0).
double RoundUp125(double value);
// The largest of 1, 2, 5 × 10^k that is at most `value` (> 0).
double RoundDown125(double value);

// The deformed shape's exaggeration: the largest displacement (m) drawn
// about a tenth of the frame's size (m), as a round factor. 1 when nothing moves.
double ExaggerationFactor(double frameSize, double largestDisplacement);

// A diagram's scale: how many units one centimetre of the picture stands for,
// a round number chosen so that the largest value is drawn about
// `largestCentimetres` long. 0 when the largest value is 0.
double UnitsPerCentimetre(double largestValue, double largestCentimetres);

// Pixels of the picture in one centimetre (96 pixels to the inch).
inline constexpr double kPixelsPerCentimetre = 96 / 2.54;
