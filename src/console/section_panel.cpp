/*
 * Draws the heading of the section panel and, call by call, its rows. The heading sets the colours
 * and the rows set none, so it has to be printed first.
 */
#include "console/section_panel.h"

#include "console/toolkit.h"

namespace {

constexpr int kValuesColumn = 55;

}  // namespace

void PrintSectionPanelHeading(Console& console) {
  console.SetColours(15, 4);
  PrintLineAt(console, 5, kSectionPanelColumn, "        TIPI DI SEZIONE       ");
  PrintLineAt(console, 6, kSectionPanelColumn, "                              ");
  PrintLineAt(console, 7, kSectionPanelColumn, "     (area rapporto inerzia)  ");
  PrintLineAt(console, 8, kSectionPanelColumn, "      base  altezza           ");
}

void PrintSectionPanelRow(Console& console, int row, int number, double value1, double value2,
                          std::optional<double> value3) {
  console.SetCursor(row, kSectionPanelColumn);
  console.PrintNumber(static_cast<float>(number), false);
  console.PrintText("- ");
  console.SetCursor(row, kValuesColumn);
  // Both layouts add up to 25 characters, 7 + 8 + 10 or 8 + 17, so a row reaches column 79 either
  // way while its numbers fit their formats.
  if (value3) {
    console.PrintUsing("#.###  ", value1, false);
    console.PrintUsing(" #.###  ", value2, false);
    console.PrintUsing(" #.###    ", *value3, true);
  } else {
    console.PrintUsing(" #.##   ", value1, false);
    console.PrintUsing(" #.##            ", value2, false);
  }
}
