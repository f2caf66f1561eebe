#pragma once
// The single-line masked field through which values are typed and changed.
#include <string>
#include <string_view>

#include "console/console.h"

// No value that the input data file cannot carry can be typed: a comma never
// (in a field that takes a decimal number it is typed as the decimal point),
// a blank only where the caller admits it (the heading alone does).
enum class BlankRule { refused, admitted };

// Edits `value` (code page 437) in place in a field of `width` cells at `row`,
// `column`; returns when Enter, Esc, PgUp or PgDn ends it, leaving that key text
// in `exitKey`, the field colours set and the cursor at column 1 of the row below.
// `mask` and `colours` are code page 437 texts such as "1s" and "0708".
void InputField(Console& console, int row, int column, int width, std::string& value,
                std::string_view mask, std::string_view colours, std::string& exitKey,
                BlankRule blanks = BlankRule::refused);
