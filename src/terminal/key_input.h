#pragma once
// The keyboard's bytes as the terminal sent them, read in blocks, turned into
// the events the key decoding takes: the terminal's own key strings become
// key codes, the rest characters of the locale. A key string matches as soon
// as its last byte arrives, even when a longer one starts the same way; bytes
// that begin no key string are characters, one at a time, so that what
// follows a mismatch is looked at again from its own first byte.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoding.h"

// What the terminal sends for one key code, and the key code's name.
struct TerminalKey {
  std::string bytes;
  int code = 0;
  std::string name;
};

class KeyInput {
 public:
  // The most bytes held at once: a sender faster than the program is read no
  // further ahead than this.
  static constexpr std::size_t kCapacity = 4096;

  explicit KeyInput(std::vector<TerminalKey> keys);

  // How many bytes Append may take now.
  std::size_t room() const { return kCapacity - held().size(); }
  // Bytes read from the keyboard, at most room() of them.
  void Append(std::string_view bytes);
  // Whether bytes are held that no event has used yet.
  bool empty() const { return start_ == buffer_.size(); }

  // The next event. None when every byte held is used, and none when the
  // bytes held begin what may still become a key string or a character,
  // unless `restIsLate`: the rest has had its time to arrive, so the first
  // byte is taken by itself (a character, or dropped if it is none).
  std::optional<InputEvent> Next(bool restIsLate);

 private:
  enum class Match { kNone, kKey, kUnfinished };
  Match MatchKey(std::string_view bytes, const TerminalKey*& key) const;
  std::string_view held() const { return std::string_view(buffer_).substr(start_); }
  void Use(std::size_t count) { start_ += count; }

  std::vector<TerminalKey> keys_;  // sorted by their bytes
  std::array<bool, 256> startsKey_{};  // the first bytes of key strings
  std::string buffer_;
  std::size_t start_ = 0;
};
