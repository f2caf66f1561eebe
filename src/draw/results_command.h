#pragma once
// qdxedit --draw FILE.QDX --case N --results [-o OUT.svg]: the frame checked,
// analysed, and the results of case N drawn as one SVG picture.
#include <string>

// `loadCase` from 1; `output` "-" is standard output. Returns the exit
// status: 0 drawn; 1 the check found an error (its findings are printed) or
// the frame could not be solved; 2 the file could not be read, the case is
// not in it, or the picture could not be written.
int RunResultsDrawing(const std::string& file, int loadCase, const std::string& output);
