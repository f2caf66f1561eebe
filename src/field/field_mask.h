#pragma once
// Which characters a field admits, from its mask: a class part ("1" digits,
// "A" capitals with upper-case conversion, "a" capitals and small letters,
// "S"/"s" punctuation), then, after the first backslash, literal characters.
// A mask that admits digits and the point, and no small letters (which only
// a text such as the heading takes), takes a decimal number: there a typed
// comma is the decimal point, as Italian users write it ("1,5" is 1.5).
#include <string>
#include <string_view>

struct FieldMask {
  std::string admitted;      // code page 437 bytes
  bool upperCase = false;    // typed keys are converted to capitals first
  bool decimalComma = false; // a typed comma is taken as "."

  bool Admits(char character) const { return admitted.find(character) != std::string::npos; }
};

FieldMask ParseFieldMask(std::string_view mask);

// The key text with the letters a to z made capitals, the second byte of an
// extended key included (chr 0 + "s" becomes chr 0 + "S").
std::string UpperCaseKey(std::string key);
