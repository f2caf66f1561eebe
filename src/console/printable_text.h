#pragma once
// Text from outside (file names above all) made safe to print on a terminal:
// a control character could clear the screen or retitle the window.
#include <string>
#include <string_view>

// `text` with every control character (C0, DEL, C1) and every byte that is not
// part of a well-formed UTF-8 sequence replaced by "?"; the rest unchanged.
std::string PrintableText(std::string_view text);
