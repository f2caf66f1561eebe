#pragma once
// The words and numbers of the drawing's labels (code page 437).
#include <string>

// A number as the drawing writes it: the program's number form with its
// leading zero kept ("0.5", "-0.1", "12", "-1.5E+07").
std::string DrawnNumber(float value);

// "name = value unit" for a load value, e.g. "Fy = -30 kN".
std::string LoadValueText(const std::string& name, float value, const std::string& unit);

// A length in metres for the dimension lines and the scale bar: at most three
// decimals, no trailing zeros ("6", "3.5", "0.25").
std::string MetresText(double metres);
