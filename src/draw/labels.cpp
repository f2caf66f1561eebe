/*
 * Turns load values and lengths into label text, adjusting the console's number form to suit a
 * drawing.
 */
#include "draw/labels.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "console/cp437.h"
#include "console/number_text.h"

// Built by appending, which GCC 12 at -O3 does not mistake for overlapping copies.
std::string DrawnNumber(float value) {
  const std::string text = NumberToText(value);
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  std::string drawn;
  if (!digits.empty() && digits.front() == '-') {
    drawn += '-';
    digits.remove_prefix(1);
  }
  // Runs after the sign is taken off, so ".5" gives "0.5" and "-.1" gives "-0.1".
  if (!digits.empty() && digits.front() == '.') drawn += '0';
  drawn.append(digits);
  return drawn;
}

// Only `unit` is converted from UTF-8 ("kN·m"); `name` goes in as it stands.
std::string LoadValueText(const std::string& name, float value, const std::string& unit) {
  return name + " = " + DrawnNumber(value) + " " + Cp437(unit);
}

std::string MetresText(double metres) { return TrimmedDecimals(metres, 3); }
