#include "terminal/key_code_range.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// curses last: it defines macros with common names.
#include <curses.h>

namespace {

// Every (code, key string) curses holds with the keypad on, for the codes
// from KEY_MIN to `highestCode`.
std::vector<std::string> KeysUpTo(int highestCode) {
  std::vector<std::string> keys;
  for (int code = KEY_MIN; code <= highestCode; ++code) {
    for (int count = 0;; ++count) {
      char* bytes = keybound(code, count);
      if (bytes == nullptr) break;
      keys.push_back(std::to_string(code) + " " + bytes);
      std::free(bytes);
    }
  }
  return keys;
}

class KeyCodeRange : public ::testing::TestWithParam<const char*> {};

// The terminal asked for the codes up to the highest has every key that a
// search far beyond it finds, extended keys included.
TEST_P(KeyCodeRange, HoldsEveryKeyOfTheTerminal) {
  std::FILE* output = std::fopen("/dev/null", "w");
  std::FILE* input = std::fopen("/dev/null", "r");
  ASSERT_NE(output, nullptr);
  ASSERT_NE(input, nullptr);
  SCREEN* screen = newterm(GetParam(), output, input);
  ASSERT_NE(screen, nullptr) << GetParam();
  set_term(screen);
  keypad(stdscr, TRUE);
  const std::vector<std::string> found = KeysUpTo(HighestKeyCode());
  const std::vector<std::string> farBeyond = KeysUpTo(KEY_MAX + 4096);
  endwin();
  delscreen(screen);
  std::fclose(output);
  std::fclose(input);
  EXPECT_FALSE(found.empty());
  EXPECT_EQ(found, farBeyond);
}

// Terminals with many extended keys (the xterm and tmux families) and a few
// with none.
INSTANTIATE_TEST_SUITE_P(Terminals, KeyCodeRange,
                         ::testing::Values("xterm-256color", "xterm", "tmux-256color", "screen-256color",
                                           "rxvt-unicode-256color", "linux", "vt220"));

}  // namespace
