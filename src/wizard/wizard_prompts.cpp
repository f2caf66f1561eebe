/*
 * Places titles, blanks and prompts at a row and column of the Console. AskNumber and AskText move
 * the cursor, then have KeyboardInput fill a local variable through its address. AskWholeNumber
 * loops over AskNumber until RecordNumber yields a value, blanking the row after each refusal.
 */
#include "wizard/wizard_prompts.h"

#include <optional>

#include "console/cp437.h"
#include "model/record_table.h"

namespace wizard {

void PrintTitleAt(Console& console, int row, int column, std::string_view title, int number) {
  console.SetColours(14, 0);
  PrintTextAt(console, row, column, title);
  console.PrintNumber(static_cast<float>(number), true);
  console.SetColours(0, 3);
}

void BlankRowFrom(Console& console, int row, int column, int lastColumn) {
  // Both ends are included: columns 29 to 80 take 80 + 1 - 29 = 52 blanks. `column` may be at most
  // lastColumn + 1, since a negative count would turn into a huge unsigned length.
  console.SetCursor(row, column);
  // At most up to column 80: the pending column 81 causes no line end.
  console.PrintText(std::string(static_cast<std::size_t>(lastColumn + 1 - column), ' '));
}

float AskNumber(Console& console, int row, int column, std::string_view prompt, PromptForm form) {
  console.SetCursor(row, column);
  float number = 0;
  KeyboardInput(console, Cp437(prompt), form, {&number});
  return number;
}

std::string AskText(Console& console, int row, int column, std::string_view prompt, PromptForm form) {
  console.SetCursor(row, column);
  std::string text;
  KeyboardInput(console, Cp437(prompt), form, {&text});
  return text;
}

int AskWholeNumber(Console& console, int row, int column, std::string_view prompt, PromptForm form, int lowest,
                   int highest) {
  for (;;) {
    const float typed = AskNumber(console, row, column, prompt, form);
    if (const std::optional<int> number = RecordNumber(typed, lowest, highest)) return *number;
    BlankRowFrom(console, row, column);
  }
}

}  // namespace wizard
