#pragma once
// Key texts: what one poll of the keyboard yields. Empty (no key), one byte (an
// ordinary key) or chr 0 followed by the scan code of an extended key.
#include <string>

inline std::string ExtendedKey(char scanCode) { return std::string(1, '\0') + scanCode; }

inline const std::string kEnterKey = "\r";
inline const std::string kEscKey = "\x1b";
inline const std::string kBackspaceKey = "\b";
inline const std::string kUpKey = ExtendedKey('H');
inline const std::string kDownKey = ExtendedKey('P');
inline const std::string kLeftKey = ExtendedKey('K');
inline const std::string kRightKey = ExtendedKey('M');
inline const std::string kHomeKey = ExtendedKey('G');
inline const std::string kEndKey = ExtendedKey('O');
inline const std::string kPgUpKey = ExtendedKey('I');
inline const std::string kPgDnKey = ExtendedKey('Q');
inline const std::string kInsertKey = ExtendedKey('R');
inline const std::string kDeleteKey = ExtendedKey('S');
inline const std::string kCtrlLeftKey = ExtendedKey('s');
inline const std::string kCtrlRightKey = ExtendedKey('t');

// F1 to F10: scan codes 59 to 68; with Shift 84 to 93, Ctrl 94 to 103, Alt 104 to 113.
inline std::string FunctionKey(int number) { return ExtendedKey(static_cast<char>(58 + number)); }
inline std::string ShiftFunctionKey(int number) { return ExtendedKey(static_cast<char>(83 + number)); }
inline std::string CtrlFunctionKey(int number) { return ExtendedKey(static_cast<char>(93 + number)); }
inline std::string AltFunctionKey(int number) { return ExtendedKey(static_cast<char>(103 + number)); }
