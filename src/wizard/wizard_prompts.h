#pragma once
// The wizard's screen helpers: texts and prompts placed at a row and column.
// Texts are given in UTF-8 and reach the Console as code page 437.
#include <limits>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/frame.h"
#include "console/keyboard_input.h"
#include "console/toolkit.h"

namespace wizard {

// " NODO ", " ASTA ", ...: a title in 14 on 0 followed by its number, then 0 on 3 again.
void PrintTitleAt(Console& console, int row, int column, std::string_view title, int number);

// Blanks the row from `column` to `lastColumn` (its end by default), so that a
// refused answer does not stay under the next one.
void BlankRowFrom(Console& console, int row, int column, int lastColumn = kScreenColumns);

float AskNumber(Console& console, int row, int column, std::string_view prompt, PromptForm form);
std::string AskText(Console& console, int row, int column, std::string_view prompt, PromptForm form);

// A whole number from `lowest` to `highest`; anything else (a fraction, a
// number out of range) is blanked and asked again at the same place.
int AskWholeNumber(Console& console, int row, int column, std::string_view prompt, PromptForm form,
                   int lowest = 0, int highest = std::numeric_limits<int>::max());

}  // namespace wizard
