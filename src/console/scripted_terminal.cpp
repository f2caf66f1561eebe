/*
 * Plays back queued keys in place of a keyboard and records the frames presented meanwhile. Keys,
 * Type and Paste fill one queue, which ReadKey and PollKey empty from the front; once it is empty,
 * ReadKey throws and PollKey returns an empty text.
 */
#include "console/scripted_terminal.h"

ScriptedTerminal& ScriptedTerminal::Keys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) keys_.push_back({key, false});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Type(std::string_view text) {
  for (const char byte : text) keys_.push_back({std::string(1, byte), false});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Paste(const std::vector<std::string>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) keys_.push_back({keys[i], i > 0});
  return *this;
}

// True just when the next key was pasted behind another; other queued keys do not count as
// waiting.
bool ScriptedTerminal::KeyWaiting() { return !keys_.empty() && keys_.front().withPrevious; }

void ScriptedTerminal::Present(const Frame& frame) { frames_.push_back(frame); }

std::string ScriptedTerminal::ReadKey() {
  if (keys_.empty()) throw ScriptExhausted();
  return PollKey();
}

std::string ScriptedTerminal::PollKey() {
  if (keys_.empty()) return {};
  // Keeps what was on show when the key was taken; a key before the first frame adds no entry.
  if (!frames_.empty()) framesAtKey_.push_back(frames_.back());
  std::string key = std::move(keys_.front().text);
  keys_.pop_front();
  ++keysRead_;
  return key;
}

const Frame& ScriptedTerminal::lastFrame() const {
  static const Frame kEmpty{};
  return frames_.empty() ? kEmpty : frames_.back();
}
