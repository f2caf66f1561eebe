#pragma once
// The terminal of the tests: keys come from a script, every presented frame is
// kept, and a read past the end of the script throws instead of hanging.
// Keys are typed one at a time: each arrives when the program asks for it.
// The keys of a paste arrive together: all but the first are waiting already.
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the scripted keys ran out") {}
};

class ScriptedTerminal : public Terminal {
 public:
  // Appends key texts (one key each, extended keys as chr 0 + scan code).
  ScriptedTerminal& Keys(const std::vector<std::string>& keys);
  // Appends one key per byte of `text` (code page 437 bytes, "\r" for Enter).
  ScriptedTerminal& Type(std::string_view text);
  // Appends key texts that arrive at once, as a paste does.
  ScriptedTerminal& Paste(const std::vector<std::string>& keys);

  void Present(const Frame& frame) override;
  std::string ReadKey() override;
  std::string PollKey() override;
  bool KeyWaiting() override;

  // Every frame presented, in order; the frame presented right before key i
  // was read is framesAtKey()[i].
  const std::vector<Frame>& frames() const { return frames_; }
  const std::vector<Frame>& framesAtKey() const { return framesAtKey_; }
  const Frame& lastFrame() const;
  std::size_t keysLeft() const { return keys_.size(); }
  std::size_t keysRead() const { return keysRead_; }

 private:
  struct ScriptedKey {
    std::string text;
    bool withPrevious = false;  // arrives together with the key before it
  };
  std::deque<ScriptedKey> keys_;
  std::vector<Frame> frames_;
  std::vector<Frame> framesAtKey_;
  std::size_t keysRead_ = 0;
};
