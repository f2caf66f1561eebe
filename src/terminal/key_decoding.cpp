#include "terminal/key_decoding.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "console/cp437.h"
#include "console/keys.h"
// curses last: it defines macros with common names.
#include <curses.h>

namespace {

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The modifier parameter of xterm's sequences and key names: 1 + a bit set of
// shift 1, alt 2, ctrl 4 (meta 8 is not told apart from alt).
Modifiers ModifiersOfParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & (2 | 8)) != 0, (bits & 4) != 0};
}

enum class Navigation { kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kInsert, kDelete };

// PC scan codes of the navigation keys; Shift gives the plain code.
struct ScanCodes {
  int plain;
  int ctrl;
  int alt;
};
constexpr std::array<ScanCodes, 10> kNavigationCodes = {{
    {72, 141, 152},  // Up
    {80, 145, 160},  // Down
    {75, 115, 155},  // Left
    {77, 116, 157},  // Right
    {71, 119, 151},  // Home
    {79, 117, 159},  // End
    {73, 132, 153},  // PgUp
    {81, 118, 161},  // PgDn
    {82, 146, 162},  // Insert
    {83, 147, 163},  // Delete
}};

constexpr int kShiftTabCode = 15;
constexpr int kKeypadCentreCode = 76;

// A key as decoded, before it becomes a key text.
struct Key {
  enum class Kind { kNone, kText, kNavigation, kFunction } kind = Kind::kNone;
  std::string text;  // kText: the key text itself
  int index = 0;     // kNavigation: a Navigation; kFunction: 1 to 12
  Modifiers modifiers;
};

Key TextKey(std::string text) { return {Key::Kind::kText, std::move(text), 0, {}}; }
Key ScanCodeKey(int code) { return TextKey(ExtendedKey(static_cast<char>(code))); }
Key NavigationKey(Navigation which, Modifiers modifiers = {}) {
  return {Key::Kind::kNavigation, {}, static_cast<int>(which), modifiers};
}
Key FunctionKeyOf(int number, Modifiers modifiers = {}) { return {Key::Kind::kFunction, {}, number, modifiers}; }

int FunctionScanCode(int number, Modifiers modifiers) {
  if (number <= 10) {
    const int base = modifiers.ctrl ? 93 : modifiers.alt ? 103 : modifiers.shift ? 83 : 58;
    return base + number;
  }
  const int base = modifiers.ctrl ? 137 : modifiers.alt ? 139 : modifiers.shift ? 135 : 133;
  return base + (number - 11);
}

std::string TextOfKey(const Key& key) {
  switch (key.kind) {
    case Key::Kind::kText:
      return key.text;
    case Key::Kind::kNavigation: {
      const ScanCodes& codes = kNavigationCodes[static_cast<std::size_t>(key.index)];
      const int code = key.modifiers.ctrl ? codes.ctrl : key.modifiers.alt ? codes.alt : codes.plain;
      return ExtendedKey(static_cast<char>(code));
    }
    case Key::Kind::kFunction:
      return ExtendedKey(static_cast<char>(FunctionScanCode(key.index, key.modifiers)));
    case Key::Kind::kNone:
      break;
  }
  return {};
}

Key WithAlt(Key key) {
  if (key.kind == Key::Kind::kNavigation || key.kind == Key::Kind::kFunction) key.modifiers.alt = true;
  return key;
}

// Alt + a letter or a digit: the scan code of that key on the PC keyboard.
Key AltOfCharacter(int character) {
  constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int kRowStart[] = {16, 30, 44};
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  for (int row = 0; row < 3; ++row) {
    const auto at = kRows[row].find(static_cast<char>(character));
    if (character < 128 && at != std::string_view::npos) return ScanCodeKey(kRowStart[row] + static_cast<int>(at));
  }
  if (character >= '1' && character <= '9') return ScanCodeKey(120 + (character - '1'));
  if (character == '0') return ScanCodeKey(129);
  if (character == '-') return ScanCodeKey(130);
  if (character == '=') return ScanCodeKey(131);
  return {};
}

Key KeyOfCharacter(int character) {
  if (character == '\r' || character == '\n') return TextKey(kEnterKey);
  if (character == 8 || character == 127) return TextKey(kBackspaceKey);
  if (character == 0) return {};  // a lone chr 0 is never a key text
  if (character < 32) return TextKey(std::string(1, static_cast<char>(character)));
  if (const auto byte = Cp437OfUnicode(static_cast<char32_t>(character))) {
    return TextKey(std::string(1, static_cast<char>(*byte)));
  }
  return {};
}

// Extended key names of xterm-like terminals: kLFT5 is Ctrl+Left, kHOM3 Alt+Home.
Key KeyOfModifiedName(std::string_view name) {
  struct Named {
    std::string_view prefix;
    Navigation key;
  };
  constexpr Named kNames[] = {
      {"kUP", Navigation::kUp},     {"kDN", Navigation::kDown},   {"kLFT", Navigation::kLeft},
      {"kRIT", Navigation::kRight}, {"kHOM", Navigation::kHome},  {"kEND", Navigation::kEnd},
      {"kPRV", Navigation::kPgUp},  {"kNXT", Navigation::kPgDn},  {"kIC", Navigation::kInsert},
      {"kDC", Navigation::kDelete},
  };
  for (const Named& named : kNames) {
    if (!name.starts_with(named.prefix)) continue;
    const std::string_view rest = name.substr(named.prefix.size());
    if (rest.empty()) return NavigationKey(named.key, {true, false, false});
    if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '8') {
      return NavigationKey(named.key, ModifiersOfParameter(rest[0] - '0'));
    }
  }
  return {};
}

Key KeyOfCursesCode(int code, std::string_view name) {
  struct Coded {
    int code;
    Navigation key;
  };
  static const Coded kCodes[] = {
      {KEY_UP, Navigation::kUp},        {KEY_SR, Navigation::kUp},
      {KEY_DOWN, Navigation::kDown},    {KEY_SF, Navigation::kDown},
      {KEY_LEFT, Navigation::kLeft},    {KEY_SLEFT, Navigation::kLeft},
      {KEY_RIGHT, Navigation::kRight},  {KEY_SRIGHT, Navigation::kRight},
      {KEY_HOME, Navigation::kHome},    {KEY_SHOME, Navigation::kHome},
      {KEY_A1, Navigation::kHome},      {KEY_FIND, Navigation::kHome},
      {KEY_END, Navigation::kEnd},      {KEY_SEND, Navigation::kEnd},
      {KEY_C1, Navigation::kEnd},       {KEY_SELECT, Navigation::kEnd},
      {KEY_PPAGE, Navigation::kPgUp},   {KEY_SPREVIOUS, Navigation::kPgUp},
      {KEY_A3, Navigation::kPgUp},      {KEY_NPAGE, Navigation::kPgDn},
      {KEY_SNEXT, Navigation::kPgDn},   {KEY_C3, Navigation::kPgDn},
      {KEY_IC, Navigation::kInsert},    {KEY_SIC, Navigation::kInsert},
      {KEY_DC, Navigation::kDelete},    {KEY_SDC, Navigation::kDelete},
  };
  if (code == KEY_ENTER) return TextKey(kEnterKey);
  if (code == KEY_BACKSPACE) return TextKey(kBackspaceKey);
  if (code == KEY_BTAB) return ScanCodeKey(kShiftTabCode);
  if (code == KEY_B2) return ScanCodeKey(kKeypadCentreCode);
  for (const Coded& coded : kCodes) {
    if (coded.code == code) return NavigationKey(coded.key);
  }
  // Function keys 13 and up are F1 to F12 again with modifiers, twelve at a
  // time: Shift, Ctrl, Ctrl+Shift, Alt, Alt+Shift.
  if (code >= KEY_F(1) && code <= KEY_F(63)) {
    const int number = code - KEY_F(1);
    const int group = number / 12;
    const Modifiers modifiers{group == 1 || group == 3 || group == 5, group >= 4, group == 2 || group == 3};
    return FunctionKeyOf(number % 12 + 1, modifiers);
  }
  return KeyOfModifiedName(name);
}

bool IsCharacter(const std::vector<InputEvent>& burst, std::size_t pos) {
  return pos < burst.size() && !burst[pos].isKeyCode;
}

std::vector<int> ParametersOf(std::string_view text) {
  std::vector<int> numbers;
  while (true) {
    const auto end = text.find(';');
    const std::string_view part = text.substr(0, end);
    int number = 1;
    std::from_chars(part.data(), part.data() + part.size(), number);
    numbers.push_back(number);
    if (end == std::string_view::npos) return numbers;
    text.remove_prefix(end + 1);
  }
}

// The keys of "Esc [ n ~" sequences.
Key KeyOfTildeCode(int code, Modifiers modifiers) {
  switch (code) {
    case 1: case 7: return NavigationKey(Navigation::kHome, modifiers);
    case 2: return NavigationKey(Navigation::kInsert, modifiers);
    case 3: return NavigationKey(Navigation::kDelete, modifiers);
    case 4: case 8: return NavigationKey(Navigation::kEnd, modifiers);
    case 5: return NavigationKey(Navigation::kPgUp, modifiers);
    case 6: return NavigationKey(Navigation::kPgDn, modifiers);
    case 23: case 24: return FunctionKeyOf(code - 12, modifiers);
    default: break;
  }
  if (code >= 11 && code <= 15) return FunctionKeyOf(code - 10, modifiers);
  if (code >= 17 && code <= 21) return FunctionKeyOf(code - 11, modifiers);
  return {};
}

Key KeyOfFinalByte(int introducer, int final, const std::vector<int>& parameters) {
  int modifier = parameters.size() >= 2 ? parameters[1] : 1;
  if (introducer == 'O' && parameters.size() == 1) modifier = parameters[0];  // Esc O 2 P
  const Modifiers modifiers = ModifiersOfParameter(modifier);
  switch (final) {
    case 'A': return NavigationKey(Navigation::kUp, modifiers);
    case 'B': return NavigationKey(Navigation::kDown, modifiers);
    case 'C': return NavigationKey(Navigation::kRight, modifiers);
    case 'D': return NavigationKey(Navigation::kLeft, modifiers);
    case 'H': return NavigationKey(Navigation::kHome, modifiers);
    case 'F': return NavigationKey(Navigation::kEnd, modifiers);
    case 'P': case 'Q': case 'R': case 'S': return FunctionKeyOf(final - 'P' + 1, modifiers);
    case 'Z': return ScanCodeKey(kShiftTabCode);
    case 'M': return introducer == 'O' ? TextKey(kEnterKey) : Key{};
    case '~': return introducer == '[' ? KeyOfTildeCode(parameters[0], modifiers) : Key{};
    default: return {};
  }
}

// "Esc [" or "Esc O" and what follows, from the introducer at `pos`.
Key DecodeControlSequence(const std::vector<InputEvent>& burst, std::size_t& pos) {
  const int introducer = burst[pos++].value;
  if (introducer == '[' && IsCharacter(burst, pos) && burst[pos].value == '[') {
    ++pos;  // the Linux console's F1 to F5: Esc [ [ A to E
    if (!IsCharacter(burst, pos)) return {};
    const int letter = burst[pos++].value;
    return letter >= 'A' && letter <= 'E' ? FunctionKeyOf(letter - 'A' + 1) : Key{};
  }
  std::string parameters;
  while (IsCharacter(burst, pos) && burst[pos].value >= 0x30 && burst[pos].value <= 0x3F) {
    parameters += static_cast<char>(burst[pos++].value);
  }
  if (!IsCharacter(burst, pos) || burst[pos].value < 0x40 || burst[pos].value > 0x7E) return {};
  const int final = burst[pos++].value;
  return KeyOfFinalByte(introducer, final, ParametersOf(parameters));
}

Key DecodeEscape(const std::vector<InputEvent>& burst, std::size_t& pos);

bool HasAltForm(const Key& key) { return key.kind == Key::Kind::kNavigation || key.kind == Key::Kind::kFunction; }

// The key after an Esc at `pos`: an escape sequence or Alt + key. A key that
// has no Alt form leaves the Esc a key of its own and is decoded by itself.
Key DecodeAfterEscape(const std::vector<InputEvent>& burst, std::size_t& pos) {
  const InputEvent& next = burst[pos];
  if (next.isKeyCode) {
    const Key key = KeyOfCursesCode(next.value, next.name);
    if (!HasAltForm(key)) return TextKey(kEscKey);
    ++pos;
    return WithAlt(key);
  }
  if ((next.value == '[' || next.value == 'O') && IsCharacter(burst, pos + 1)) {
    return DecodeControlSequence(burst, pos);
  }
  if (next.value == 27) {
    // Esc Esc [ D is Alt+Left on some terminals; otherwise two Esc keys.
    std::size_t after = pos + 1;
    const Key inner = DecodeEscape(burst, after);
    if (HasAltForm(inner)) {
      pos = after;
      return WithAlt(inner);
    }
    return TextKey(kEscKey);
  }
  const Key alt = AltOfCharacter(next.value);
  if (alt.kind == Key::Kind::kNone) return TextKey(kEscKey);
  ++pos;
  return alt;
}

// The key that starts with the Esc just before `pos`.
Key DecodeEscape(const std::vector<InputEvent>& burst, std::size_t& pos) {
  if (pos >= burst.size()) return TextKey(kEscKey);
  return DecodeAfterEscape(burst, pos);
}

Key DecodeNext(const std::vector<InputEvent>& burst, std::size_t& pos) {
  const InputEvent& event = burst[pos++];
  if (event.isKeyCode) return KeyOfCursesCode(event.value, event.name);
  if (event.value == 27) return DecodeEscape(burst, pos);
  return KeyOfCharacter(event.value);
}

// The key texts of `burst` at the end of `keys`.
template <class Keys>
void AppendKeys(const std::vector<InputEvent>& burst, Keys& keys) {
  std::size_t pos = 0;
  while (pos < burst.size()) {
    std::string text = TextOfKey(DecodeNext(burst, pos));
    if (!text.empty()) keys.push_back(std::move(text));
  }
}

}  // namespace

std::vector<std::string> DecodeKeys(const std::vector<InputEvent>& burst) {
  std::vector<std::string> keys;
  AppendKeys(burst, keys);
  return keys;
}

void DecodeKeys(const std::vector<InputEvent>& burst, std::deque<std::string>& keys) { AppendKeys(burst, keys); }
