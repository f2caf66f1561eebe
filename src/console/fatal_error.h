#pragma once
// A condition that ends the run. It carries the exact Italian message (UTF-8);
// main restores the terminal, shows the message and exits with status 1.
#include <stdexcept>
#include <string>
#include <utility>

class FatalError : public std::runtime_error {
 public:
  // `context` accompanies the message on the screen (e.g. which file), where
  // the message itself is a fixed text.
  explicit FatalError(const std::string& message, std::string context = {})
      : std::runtime_error(message), context_(std::move(context)) {}
  const std::string& context() const { return context_; }

 private:
  std::string context_;
};

// The run-time messages of the program.
inline constexpr const char* kFileNotFound = "File non trovato";
inline constexpr const char* kInputPastEnd = "Input oltre la fine del file";
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kIllegalFunctionCall = "Chiamata di funzione non lecita";
