#pragma once
// The panel of section types beside a member's form (white on red, columns 50
// to 79), drawn the same way by the wizard and by the member editor.
#include <optional>

#include "console/console.h"

inline constexpr int kSectionPanelColumn = 50;

// Rows 5 to 8: its title and the headings of the values; the colours 15 on 4
// are left set for the rows of the sections.
void PrintSectionPanelHeading(Console& console);

// Section `number` on `row`: the number, "- ", then three values when the
// section has a third one, else two (whatever its shape letter says).
void PrintSectionPanelRow(Console& console, int row, int number, double value1, double value2,
                          std::optional<double> value3);
