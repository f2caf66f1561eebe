#include "terminal/key_input.h"

#include <algorithm>
#include <cwchar>

namespace {

// The character at the front of `bytes` and how many bytes it takes. A
// length of 0: the bytes end inside the character, whose rest may still come.
// No character: the first byte is none the locale knows, and is dropped.
struct CharacterBytes {
  std::size_t length = 0;
  std::optional<char32_t> character;
};

CharacterBytes CharacterAt(std::string_view bytes, bool restIsLate) {
  const auto first = static_cast<unsigned char>(bytes.front());
  if (first < 0x80) return {1, first};
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t length = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
  if (length == static_cast<std::size_t>(-2) && !restIsLate) return {0, std::nullopt};
  if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) return {1, std::nullopt};
  return {std::max<std::size_t>(length, 1), static_cast<char32_t>(wide)};
}

}  // namespace

KeyInput::KeyInput(std::vector<TerminalKey> keys) : keys_(std::move(keys)) {
  std::erase_if(keys_, [](const TerminalKey& key) { return key.bytes.empty(); });
  // Of two codes on the same bytes, the first one given stays the match.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const TerminalKey& a, const TerminalKey& b) { return a.bytes < b.bytes; });
  for (const TerminalKey& key : keys_) startsKey_[static_cast<unsigned char>(key.bytes.front())] = true;
  buffer_.reserve(kCapacity);
}

void KeyInput::Append(std::string_view bytes) {
  buffer_.erase(0, start_);
  start_ = 0;
  buffer_.append(bytes.substr(0, room()));
}

KeyInput::Match KeyInput::MatchKey(std::string_view bytes, const TerminalKey*& key) const {
  if (!startsKey_[static_cast<unsigned char>(bytes.front())]) return Match::kNone;
  for (std::size_t length = 1; length <= bytes.size(); ++length) {
    const std::string_view start = bytes.substr(0, length);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), start,
                                     [](const TerminalKey& k, std::string_view s) { return k.bytes < s; });
    if (at == keys_.end() || !std::string_view(at->bytes).starts_with(start)) return Match::kNone;
    if (at->bytes.size() == length) {
      key = &*at;
      return Match::kKey;
    }
  }
  return Match::kUnfinished;
}

std::optional<InputEvent> KeyInput::Next(bool restIsLate) {
  while (!empty()) {
    const TerminalKey* key = nullptr;
    const Match match = MatchKey(held(), key);
    if (match == Match::kKey) {
      Use(key->bytes.size());
      return InputEvent::KeyCode(key->code, key->name);
    }
    if (match == Match::kUnfinished && !restIsLate) return std::nullopt;
    const CharacterBytes next = CharacterAt(held(), restIsLate);
    if (next.length == 0) return std::nullopt;
    Use(next.length);
    if (next.character) return InputEvent::Character(*next.character);
  }
  return std::nullopt;
}
