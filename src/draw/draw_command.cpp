#include "draw/draw_command.h"

#include <cstdio>

// Placeholder until the drawing is built.
int RunFrameDrawing(const std::string&, int, const std::string&) {
  std::fputs("qdxedit: --draw non ancora disponibile\n", stderr);
  return 2;
}
