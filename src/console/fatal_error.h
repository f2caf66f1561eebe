#pragma once
// A condition that ends the run. It carries the exact Italian message (UTF-8);
// main restores the terminal, shows the message and exits with status 1.
#include <stdexcept>
#include <string>

class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

// The run-time messages of the program.
inline constexpr const char* kFileNotFound = "File non trovato";
inline constexpr const char* kInputPastEnd = "Input oltre la fine del file";
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kIllegalFunctionCall = "Chiamata di funzione non lecita";
