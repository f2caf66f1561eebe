#pragma once
// The input data files of the current directory, found by the program itself
// (no command interpreter, no scratch file).
#include <string>
#include <vector>

// The names of the regular files in `directory` whose name ends in ".QDX" in
// any letter case, sorted by name (byte order).
std::vector<std::string> ListInputDataFiles(const std::string& directory = ".");

// Whether `directory` holds an entry (of any kind) named `fileName`, or one
// whose name differs from it only in letter case.
bool NameTakenIgnoringCase(const std::string& fileName, const std::string& directory = ".");
