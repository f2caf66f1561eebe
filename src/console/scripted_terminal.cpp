#include "console/scripted_terminal.h"

ScriptedTerminal& ScriptedTerminal::Keys(const std::vector<std::string>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Type(std::string_view text) {
  for (const char byte : text) keys_.emplace_back(1, byte);
  return *this;
}

void ScriptedTerminal::Present(const Frame& frame) { frames_.push_back(frame); }

std::string ScriptedTerminal::ReadKey() {
  if (keys_.empty()) throw ScriptExhausted();
  return PollKey();
}

std::string ScriptedTerminal::PollKey() {
  if (keys_.empty()) return {};
  if (!frames_.empty()) framesAtKey_.push_back(frames_.back());
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  ++keysRead_;
  return key;
}

const Frame& ScriptedTerminal::lastFrame() const {
  static const Frame kEmpty{};
  return frames_.empty() ? kEmpty : frames_.back();
}
