#pragma once
// The screen and the files hold code page 437 bytes; the sources are written in
// UTF-8. These conversions are the one place where the two meet.
#include <optional>
#include <string>
#include <string_view>

// The Unicode character that byte `byte` shows on a code page 437 screen.
char32_t UnicodeOfCp437(unsigned char byte);

// The code page 437 byte that shows `character`, if the code page holds it.
std::optional<unsigned char> Cp437OfUnicode(char32_t character);

// UTF-8 text to code page 437 bytes. Every character of the program's own texts
// is in the code page; a character that is not becomes '?'.
std::string Cp437(std::string_view utf8);

// Code page 437 bytes to UTF-8, for the real terminal and for messages.
std::string Utf8FromCp437(std::string_view cp437);

// The text with the small letters a to z turned into capitals; every other
// byte (accented letters, the second byte of an extended key text's code, ...) as it is.
std::string Capitals(std::string text);

// One UTF-8 encoded character.
std::string Utf8OfUnicode(char32_t character);
