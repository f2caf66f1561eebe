#pragma once
// Turns what is read from the keyboard into key texts: one byte for an
// ordinary key, chr 0 + the PC scan code for an extended key.
#include <deque>
#include <string>
#include <utility>
#include <vector>

// One thing read from the keyboard: a key string of the terminal, or a character.
struct InputEvent {
  bool isKeyCode = false;  // a curses key code (KEY_LEFT, KEY_F(5), ...), not a character
  int value = 0;           // the key code, or the Unicode character
  std::string name;        // the terminal's name of a key code, e.g. "kLFT5"

  static InputEvent Character(char32_t character) { return {false, static_cast<int>(character), {}}; }
  static InputEvent KeyCode(int code, std::string name = {}) { return {true, code, std::move(name)}; }
};

// The key texts of events that arrived together, in order. An Esc followed
// by more events of the same burst starts an escape sequence or an Alt
// combination; a lone Esc is the Esc key. Keys with no key text are dropped.
std::vector<std::string> DecodeKeys(const std::vector<InputEvent>& burst);
// The same, added at the end of `keys`.
void DecodeKeys(const std::vector<InputEvent>& burst, std::deque<std::string>& keys);
