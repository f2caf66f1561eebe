#pragma once
// How numbers become text and text becomes numbers, on the screen and in files.
// Texts are code page 437 bytes (all of these are plain ASCII).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// String form of a single: sign position ("-" or blank), at most 7 significant
// digits, exact rounding half away from zero; no trailing blank. 1 -> " 1".
std::string NumberToText(float number);
// The same for a double: 16 significant digits and "D" in the exponent form.
std::string DoubleToText(double number);
// Number print form: the string form and one trailing blank. 1 -> " 1 ".
std::string NumberPrintForm(float number);

// A length or a coordinate as a message or a drawing writes it: rounded to
// `decimals` places, without trailing zeros or point, and "0", never "-0".
// 2.50 -> "2.5", -0.00001 -> "0".
std::string TrimmedDecimals(double value, int decimals);

// The formatted field of `pattern` (literals around one "#"/"." field) for `number`.
std::string FormatUsing(std::string_view pattern, double number);

// The result of reading one number from a text at a position.
struct NumberScan {
  double value = 0;      // 0 when the text holds no number
  std::size_t end = 0;   // position just behind the last character that belongs to the number
  bool hasDigits = false;
};
// Reads a number from `text` starting at `start` by the text-to-number rules
// (leading blanks, tabs and line feeds skipped; &H and &O; blanks inside skipped).
NumberScan ScanNumber(std::string_view text, std::size_t start = 0);
// The number a text stands for (0 when it holds none); the rest is ignored.
double TextToNumber(std::string_view text);

// A double stored in a single variable: rounded to the nearest single; empty
// when its magnitude is too large for a single.
std::optional<float> StoreAsSingle(double value);
