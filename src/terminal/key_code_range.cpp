#include "terminal/key_code_range.h"

// term.h defines macros with common names: it stays in this file alone.
#include <curses.h>
#include <term.h>

int HighestKeyCode() {
  if (cur_term == nullptr) return KEY_MAX;
  return KEY_MAX + cur_term->type.ext_Strings;
}
