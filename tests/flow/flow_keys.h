#pragma once
// Keys of the flow harness: a readable notation for key lists (printed on a
// failure, read back for a replay) and a deterministic random source.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>

#include "console/keys.h"
#include "console/terminal_signal.h"

using KeyList = std::vector<std::string>;

// Ending signals as keys of the script, so that a run ended by one replays
// from its keys: the terminal throws the signal where it would read the key,
// as the program's terminal does when a signal comes while it waits.
inline const std::string kHangUpKey = "<SIGHUP>";
inline const std::string kTerminateKey = "<SIGTERM>";
inline const std::string kInterruptKey = "<SIGINT>";

inline void ThrowIfSignalKey(const std::string& key) {
  if (key == kHangUpKey) throw TerminalSignal(SIGHUP);
  if (key == kTerminateKey) throw TerminalSignal(SIGTERM);
  if (key == kInterruptKey) throw TerminalSignal(SIGINT);
}

// SplitMix64: the same numbers from the same seed on every platform (the
// standard distributions are not specified bit for bit).
class FlowRandom {
 public:
  explicit FlowRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to bound - 1.
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  // True `percent` times in 100.
  bool Chance(int percent) { return Below(100) < percent; }
  char OneOf(const std::string& characters) { return characters[static_cast<std::size_t>(Below(static_cast<int>(characters.size())))]; }

 private:
  std::uint64_t state_;
};

inline std::uint64_t MixedSeed(std::uint64_t base, std::uint64_t index) {
  FlowRandom random(base ^ (index * 0xD1B54A32D192ED03ull));
  return random.Next();
}

// Names of the keys that are not printable characters.
inline const std::map<std::string, std::string>& NamedKeys() {
  static const std::map<std::string, std::string> names{
      {kEnterKey, "Enter"}, {kEscKey, "Esc"},     {kBackspaceKey, "BS"},  {kUpKey, "Up"},
      {kDownKey, "Down"},   {kLeftKey, "Left"},   {kRightKey, "Right"},   {kHomeKey, "Home"},
      {kEndKey, "End"},     {kPgUpKey, "PgUp"},   {kPgDnKey, "PgDn"},     {kInsertKey, "Ins"},
      {kDeleteKey, "Del"},  {kCtrlLeftKey, "CtrlLeft"}, {kCtrlRightKey, "CtrlRight"}, {"\t", "Tab"},
      {kHangUpKey, "SIGHUP"}, {kTerminateKey, "SIGTERM"}, {kInterruptKey, "SIGINT"},
  };
  return names;
}

inline std::string KeyName(const std::string& key) {
  const auto& names = NamedKeys();
  if (const auto found = names.find(key); found != names.end()) return found->second;
  static const char* const kHex = "0123456789ABCDEF";
  std::string name;
  for (const char byte : key) {
    const auto value = static_cast<unsigned char>(byte);
    name += "x";
    name += kHex[value >> 4];
    name += kHex[value & 15];
  }
  return name;
}

// Printable characters stand for themselves ("{" as "{{"), other keys as
// {Name}, repeats as {Name*count}: "0{Enter}T{Enter}{Enter*12}".
inline std::string KeyNotation(const KeyList& keys) {
  std::string text;
  for (std::size_t i = 0; i < keys.size();) {
    const std::string& key = keys[i];
    std::size_t repeats = 1;
    while (i + repeats < keys.size() && keys[i + repeats] == key) ++repeats;
    const bool printable = key.size() == 1 && key[0] >= 0x20 && key[0] < 0x7f;
    if (printable && repeats < 4) {
      for (std::size_t r = 0; r < repeats; ++r) text += key == "{" ? "{{" : key;
    } else if (printable) {
      const bool plain = std::string("{}*").find(key[0]) == std::string::npos;
      text += "{" + (plain ? key : KeyName(key)) + "*" + std::to_string(repeats) + "}";
    } else {
      text += "{" + KeyName(key) + (repeats > 1 ? "*" + std::to_string(repeats) : "") + "}";
    }
    i += repeats;
  }
  return text;
}

// The key of a name in braces: a name of NamedKeys(), one printable
// character, or bytes as xHH.
inline std::string KeyOfName(const std::string& name) {
  for (const auto& [key, keyName] : NamedKeys()) {
    if (keyName == name) return key;
  }
  if (name.size() == 1) return name;
  if (name.empty() || name.size() % 3 != 0) throw std::invalid_argument("unknown key name {" + name + "}");
  std::string key;
  for (std::size_t i = 0; i < name.size(); i += 3) {
    if (name[i] != 'x') throw std::invalid_argument("unknown key name {" + name + "}");
    key += static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16));
  }
  return key;
}

inline KeyList KeysOfNotation(const std::string& text) {
  KeyList keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      keys.emplace_back(1, text[i]);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      keys.emplace_back("{");
      ++i;
      continue;
    }
    const std::size_t close = text.find('}', i);
    if (close == std::string::npos) throw std::invalid_argument("unclosed { in key notation");
    std::string name = text.substr(i + 1, close - i - 1);
    int repeats = 1;
    if (const std::size_t star = name.rfind('*'); star != std::string::npos && star > 0) {
      repeats = std::stoi(name.substr(star + 1));
      name.resize(star);
    }
    const std::string key = KeyOfName(name);
    for (int r = 0; r < repeats; ++r) keys.push_back(key);
    i = close;
  }
  return keys;
}
