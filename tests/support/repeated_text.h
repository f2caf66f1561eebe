#pragma once
// Text made of one piece over and over.
#include <string>

inline std::string Repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}
