#pragma once
// Where the Console's frames are shown and its keys come from.
#include <string>

#include "console/frame.h"

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the frame; only what changed since the last one needs to be sent.
  virtual void Present(const Frame& frame) = 0;
  // The next key text; blocks, using no CPU, until a key arrives. Never empty.
  virtual std::string ReadKey() = 0;
  // The next waiting key text, or the empty text at once.
  virtual std::string PollKey() = 0;
  // True when a key has arrived already (typed ahead, pasted), so that the
  // screen need not be presented before it is taken. A terminal that cannot
  // tell says false, and every frame is presented.
  virtual bool KeyWaiting() { return false; }
};
