#pragma once
// An ending signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) noticed by the key wait.
// It unwinds the run, so that the terminal is given back first; the edit may
// catch it to put its changes safe and throw it on with a note, which the
// program prints before it ends by the signal.
#include <stdexcept>
#include <string>
#include <utility>

class TerminalSignal : public std::runtime_error {
 public:
  explicit TerminalSignal(int number, std::string note = {})
      : std::runtime_error("signal " + std::to_string(number)), number_(number), note_(std::move(note)) {}
  int number() const { return number_; }
  const std::string& note() const { return note_; }

 private:
  int number_;
  std::string note_;
};
