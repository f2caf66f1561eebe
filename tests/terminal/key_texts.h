#pragma once
// Key texts as the key tests name and print them.
#include <string>
#include <vector>

#include "console/keys.h"

// The extended key of a PC scan code.
inline std::string Scan(int code) { return ExtendedKey(static_cast<char>(code)); }

// Key texts byte by byte, for a failure message: key texts hold chr 0.
inline std::string Describe(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) {
    out += "[";
    for (const unsigned char byte : key) out += std::to_string(byte) + " ";
    out += "]";
  }
  return out;
}
