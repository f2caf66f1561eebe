#include "check/check_command.h"

#include <cstdio>

// Placeholder until the check is built.
int RunFrameCheck(const std::vector<std::string>&) {
  std::fputs("qdxedit: --check non ancora disponibile\n", stderr);
  return 2;
}
