#pragma once
// qdxedit --draw FILE.QDX [--case N] [-o OUT.svg]: the frame as one SVG picture.
#include <string>

// `loadCase` 0 draws no loads; `output` "-" is standard output. Returns the
// exit status: 0 drawn, 2 the file could not be read or the picture written.
int RunFrameDrawing(const std::string& file, int loadCase, const std::string& output);
