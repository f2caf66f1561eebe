#pragma once
// How the report writes numbers: with a point as the decimal mark whatever
// the locale, either in the shortest form that reads back as the same double
// (the CSV) or to a few significant digits (the text).
#include <string>

// "0.1", "-2.5e-07", "216": reads back as exactly `value`; −0 as "0".
std::string ShortestNumber(double value);

// `value` to `digits` significant digits, without trailing zeros: "-7.7184",
// "0.00012346", "1.5e+12"; −0 as "0".
std::string SignificantNumber(double value, int digits);
