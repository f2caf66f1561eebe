#pragma once
// qdxedit --check FILE.QDX...: the frame check of each file, printed in the
// compilers' form "FILE:LINE: errore: messaggio", one summary line per file.
#include <string>
#include <vector>

// Returns the exit status: 0 no file has an error, 1 one has, 2 a file could
// not be read.
int RunFrameCheck(const std::vector<std::string>& files);
