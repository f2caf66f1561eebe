#include "console/toolkit.h"

#include "console/cp437.h"
#include "console/whole_number.h"

void CenterText(Console& console, std::string_view text, double row) {
  const double column = (80.0 - static_cast<double>(text.size())) / 2.0;
  // Out-of-range positions (texts over 78 characters) are refused by SetCursor.
  const int wholeRow = WholeNumber(row).value_or(0);
  const int wholeColumn = WholeNumber(column).value_or(0);
  console.SetCursor(wholeRow, wholeColumn);
  console.PrintText(text);
}

void WaitKey(Console& console, std::string& key) {
  // The terminal blocks until a key is there: the same as polling in a loop,
  // without the cost.
  do {
    key = console.ReadKey();
  } while (key.empty());
}

void PrintLineAt(Console& console, int row, int column, std::string_view utf8) {
  console.SetCursor(row, column);
  console.PrintLine(Cp437(utf8));
}

void PrintTextAt(Console& console, int row, int column, std::string_view utf8) {
  console.SetCursor(row, column);
  console.PrintText(Cp437(utf8));
}
