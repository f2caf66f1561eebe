/*
 * Queues keys on the terminal and returns the index of the first one, which ScreenBefore takes to
 * find its frame.
 */
#include "support/scripted_session.h"

std::size_t ScriptedSession::Type(std::string_view text) {
  const std::size_t first = queued_;
  terminal.Type(text);
  // One key per byte.
  queued_ += text.size();
  return first;
}

std::size_t ScriptedSession::Keys(const std::vector<std::string>& keys) {
  const std::size_t first = queued_;
  terminal.Keys(keys);
  queued_ += keys.size();
  return first;
}

const Frame& ScriptedSession::ScreenBefore(std::size_t key) const { return terminal.framesAtKey().at(key); }
