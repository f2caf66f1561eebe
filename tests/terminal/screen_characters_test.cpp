#include "terminal/screen_characters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "console/cp437.h"

namespace {

bool AsciiOnly(char32_t character) { return character < 0x80; }
bool Latin1Only(char32_t character) { return character < 0x100; }
bool Everything(char32_t) { return true; }

constexpr std::string_view kLineLetters = "jklmnqtuvwx";

struct Substitute {
  unsigned char cp437;
  char shown;
};

void ExpectSubstitutes(std::initializer_list<Substitute> substitutes, bool lineDrawing) {
  for (const Substitute& s : substitutes) {
    // The int keeps a failure message readable: an unsigned char would print as a character.
    EXPECT_EQ(SubstituteGlyph(s.cp437), (ScreenGlyph{static_cast<char32_t>(s.shown), lineDrawing})) << int(s.cp437);
  }
}

TEST(ScreenCharacters, FramesOfEveryKindBecomeLinesOfTheLineDrawingSet) {
  // Single, double and mixed frames alike: corners, sides, tees, crosses.
  ExpectSubstitutes({{0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xBF, 'k'}, {0xBB, 'k'}, {0xC0, 'm'},
                     {0xC8, 'm'}, {0xD9, 'j'}, {0xBC, 'j'}, {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'},
                     {0xBA, 'x'}, {0xC3, 't'}, {0xC7, 't'}, {0xB4, 'u'}, {0xB6, 'u'}, {0xC1, 'v'},
                     {0xCA, 'v'}, {0xC2, 'w'}, {0xCB, 'w'}, {0xC5, 'n'}, {0xCE, 'n'}},
                    true);
  // The table names 23 of these 40 codes; the other mixed frames may become any line letter, but
  // the flag must be set, since 'l' without it is a plain letter.
  for (int byte = 0xB3; byte <= 0xDA; ++byte) {
    const ScreenGlyph glyph = SubstituteGlyph(static_cast<unsigned char>(byte));
    EXPECT_TRUE(glyph.lineDrawing) << byte;
    EXPECT_NE(kLineLetters.find(static_cast<char>(glyph.character)), std::string_view::npos) << byte;
  }
}

TEST(ScreenCharacters, BlocksShadesAndSignsUseTheLineDrawingSet) {
  ExpectSubstitutes({{0xDB, '0'}, {0xDC, '0'}, {0xDF, '0'}, {0xDD, '0'}, {0xB0, 'h'}, {0xB1, 'a'},
                     {0xF8, 'f'}, {0xF1, 'g'}, {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'}, {0xFA, '~'},
                     {0x1B, ','}, {0x1A, '+'}, {0x18, '-'}, {0x19, '.'}},
                    true);
}

TEST(ScreenCharacters, LettersAndTheRestBecomeTheirNearestAscii) {
  ExpectSubstitutes({{0x85, 'a'}, {0x8A, 'e'}, {0x82, 'e'}, {0x8D, 'i'}, {0x95, 'o'}, {0x97, 'u'},
                     {0x80, 'C'}, {0x90, 'E'}, {0xA4, 'n'}, {0xE1, 'B'}, {0xFD, '2'}, {0x7F, '^'},
                     {0xFF, ' '}, {'A', 'A'}, {' ', ' '}, {0x00, ' '}},
                    false);
}

TEST(ScreenCharacters, NoCharacterThatShowsSomethingBecomesABlank) {
  // 0 and 255 are left out, like the blank itself, because the test above expects ' ' for them.
  for (int byte = 1; byte < 255; ++byte) {
    if (byte == ' ') continue;
    const ScreenGlyph glyph = SubstituteGlyph(static_cast<unsigned char>(byte));
    EXPECT_GT(glyph.character, U' ') << byte;
    EXPECT_LT(glyph.character, U'\x7F') << byte;
  }
}

TEST(ScreenCharacters, EachCharacterTheLocaleHoldsIsDrawnAsItself) {
  const ScreenGlyphs unicode = GlyphsFor(Everything);
  const ScreenGlyphs latin1 = GlyphsFor(Latin1Only);
  const ScreenGlyphs ascii = GlyphsFor(AsciiOnly);
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t own = UnicodeOfCp437(static_cast<unsigned char>(byte));
    const ScreenGlyph substitute = SubstituteGlyph(static_cast<unsigned char>(byte));
    EXPECT_EQ(unicode[byte], (ScreenGlyph{own, false})) << byte;
    EXPECT_EQ(latin1[byte], (own < 0x100 ? ScreenGlyph{own, false} : substitute)) << byte;
    EXPECT_EQ(ascii[byte], (own < 0x80 ? ScreenGlyph{own, false} : substitute)) << byte;
  }
  // The loop derives its expectations from UnicodeOfCp437 and SubstituteGlyph; these two are
  // spelled out: U+00E9 is below 0x100, while the corner, U+2554, is not.
  EXPECT_EQ(latin1[0x82], (ScreenGlyph{U'\u00E9', false})) << "e acute is Latin-1";
  EXPECT_EQ(latin1[0xC9], (ScreenGlyph{U'l', true})) << "a frame corner is not";
}

}  // namespace
