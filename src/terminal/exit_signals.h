#pragma once
// The signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, and
// every other whose default action ends a process, as SIGUSR1, SIGPIPE or
// SIGALRM). Their handler only writes the signal's number to a pipe; the key wait notices it
// and throws TerminalSignal, so that main can give the terminal back first.
// SIGWINCH writes to the same pipe to wake the key wait for a resize.
#include <csignal>
#include <optional>

#include "console/terminal_signal.h"

class ExitSignals {
 public:
  // Installs the handlers: before curses starts, so that it keeps them.
  ExitSignals();
  ~ExitSignals();
  ExitSignals(const ExitSignals&) = delete;
  ExitSignals& operator=(const ExitSignals&) = delete;

  // Call once curses has set up its own SIGWINCH handler: a resize then also
  // wakes the wait, and curses' handler still runs.
  void WakeOnResize();

  // Whether the terminal was resized since the last call.
  static bool TakeResize();

  // The descriptor to wait on beside the keyboard.
  int wakeDescriptor() const;
  // Empties the pipe; the first ending signal that arrived, if any.
  std::optional<int> TakeEndingSignal();

  // Ignores SIGXFSZ, for the whole program (main calls it first): a write
  // over the file size limit (ulimit -f) then fails with EFBIG and the save
  // says so, instead of the process dying in the middle of it.
  static void IgnoreFileSizeLimitSignal();

  // Ends the process by the signal with its default action.
  [[noreturn]] static void EndBy(int number);

 private:
  std::optional<int> pending_;
};
