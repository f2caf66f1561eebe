#pragma once
// The load cases of a new file: typed one after another, each appended to the
// file the moment its last value has been typed.
#include <string>

#include "console/console.h"

namespace wizard {

// Asks for load cases from number 1 until the answer at the notice is not S;
// `fileName` already holds the frame part. Leaves the colours 0 on 3.
// `written` counts the load cases appended.
void AskNewLoadCases(Console& console, const std::string& fileName, int& written);

}  // namespace wizard
