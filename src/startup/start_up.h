#pragma once
#include "console/console.h"

// The whole top level of the program: start screen, key wait, the list of the
// input data files, the choice, the wizard or the edit, and the closing reminder.
void StartUp(Console& console);
