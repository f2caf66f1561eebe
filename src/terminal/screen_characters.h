#pragma once
// Which characters the screen is drawn with. ncursesw can only send what the
// locale's character set holds: the plain C locale holds ASCII alone, though
// the terminal is almost always UTF-8, and a legacy 8-bit locale lacks the
// frames and blocks of code page 437. Those are drawn with the terminal's
// line-drawing set, or with a plain character, never left blank.
#include <array>

// The plain C or POSIX locale (ASCII only) takes a UTF-8 character type,
// C.UTF-8 where it exists, for the screen; any other locale is kept, as its
// character set is the terminal's. Call before curses starts.
void PreferUtf8Characters();

// How one code page 437 character reaches the terminal.
struct ScreenGlyph {
  char32_t character = U' ';  // Unicode, or the letter of the line-drawing set
  bool lineDrawing = false;   // a letter of the terminal's line-drawing set (acsc)
  bool operator==(const ScreenGlyph&) const = default;
};

// The glyph for a character the locale cannot encode: a line-drawing letter
// for frames, blocks, arrows and a few signs; else the nearest ASCII character.
ScreenGlyph SubstituteGlyph(unsigned char cp437);

// All 256 characters: their own Unicode character where `encodable` says the
// locale holds it, the substitute otherwise.
using ScreenGlyphs = std::array<ScreenGlyph, 256>;
ScreenGlyphs GlyphsFor(bool (*encodable)(char32_t));

// Whether the current locale's character set holds the character.
bool LocaleEncodes(char32_t character);
