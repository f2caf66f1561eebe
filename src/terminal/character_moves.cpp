#include "terminal/character_moves.h"

#include <cstdio>

// curses last: term.h defines macros with common names.
#include <curses.h>
#include <term.h>

namespace {

bool Present(const char* capability) { return capability != nullptr && capability != reinterpret_cast<char*>(-1); }

// Through stdio, as mvcur writes, so that the two keep their order.
int PutOut(int byte) { return std::putchar(byte); }

// `count` times the one-character capability, or once the one with a count.
void Repeat(const char* withCount, const char* single, int count) {
  if (Present(withCount) && (count > 1 || !Present(single))) {
    tputs(tparm(withCount, count), 1, PutOut);
    return;
  }
  for (int i = 0; i < count; ++i) tputs(single, 1, PutOut);
}

}  // namespace

bool TerminalMovesCharacters() {
  return (Present(parm_dch) || Present(delete_character)) && (Present(parm_ich) || Present(insert_character));
}

void MoveCharacters(int row, int deleteAt, int insertAt, int count) {
  // Where the cursor stands is not known after a refresh that left it: go there directly.
  mvcur(-1, -1, row, deleteAt);
  Repeat(parm_dch, delete_character, count);
  mvcur(-1, -1, row, insertAt);
  Repeat(parm_ich, insert_character, count);
  std::fflush(stdout);
}
