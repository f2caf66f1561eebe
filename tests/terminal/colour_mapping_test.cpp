/*
 * Checks how a PC text cell, a code page 437 byte with a colour attribute, turns into a curses
 * pair, attributes and wide character. The palette comes first, from what the terminal offers; the
 * pairs to set up and the style of each cell then both depend on it, and a shared helper checks
 * that the two agree. The last tests unpack finished curses cells with getcchar to see that glyph,
 * pair and attributes arrive together.
 */
#include "terminal/colour_mapping.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "console/frame.h"

namespace {

Cell CellOf(int foreground, int background, bool blink = false, unsigned char character = 'A') {
  // Blink is bit 7, the background bits 4 to 6, the foreground bits 0 to 3: 14 on 1 with blink
  // gives 0x80 | 0x10 | 0x0E = 0x9E.
  return {character, static_cast<std::uint8_t>((blink ? 0x80 : 0) | (background << 4) | foreground)};
}

TEST(ColourMapping, PaletteFollowsTheTerminal) {
  EXPECT_EQ(PaletteFor(false, 256, 65536), Palette::kNone);
  EXPECT_EQ(PaletteFor(true, 256, 65536), Palette::kSixteen);
  EXPECT_EQ(PaletteFor(true, 16, 256), Palette::kSixteen);
  EXPECT_EQ(PaletteFor(true, 16, 128), Palette::kEight) << "pair 0 is fixed, so 128 pairs hold only 127";
  // With eight colours, 8 x 8 = 64 combinations fit exactly, because light grey on black uses pair
  // 0; one pair fewer and colours are given up.
  EXPECT_EQ(PaletteFor(true, 8, 64), Palette::kEight);
  EXPECT_EQ(PaletteFor(true, 8, 63), Palette::kNone);
}

TEST(ColourMapping, PcColoursInCursesNumbers) {
  // The PC counts blue as bit 0 and red as bit 2, curses the other way round: PC 1 (blue) is
  // curses 4, PC 6 (brown) is curses 3, while 0, 2, 5 and 7 stay the same.
  const short expected[] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(CursesColourOf(pc), expected[pc]) << pc;
}

// Every combination a cell can show has a pair of its own, set up with the
// right colours.
void ExpectEveryCombinationHasItsPair(Palette palette, int pairCount) {
  std::map<short, std::pair<short, short>> defined;
  for (const ColourPair& pair : ColourPairs(palette)) {
    EXPECT_TRUE(defined.emplace(pair.pair, std::make_pair(pair.foreground, pair.background)).second)
        << "pair " << pair.pair << " defined twice";
    EXPECT_GT(pair.pair, 0);
    EXPECT_LT(pair.pair, pairCount);
  }
  std::set<short> used;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const short pair = StyleOf(CellOf(foreground, background), palette).pair;
      // With eight colours, foregrounds 6 and 14 share a pair and differ in boldness, so pairs are
      // unique only with sixteen.
      if (palette == Palette::kSixteen) {
        EXPECT_TRUE(used.insert(pair).second) << foreground << "/" << background;
      }
      // Pair 0 is the terminal's own and is not set up, so it has no entry to compare.
      if (pair == 0) continue;
      ASSERT_TRUE(defined.count(pair)) << "pair " << pair << " never set up";
      const short base = CursesColourOf(foreground & 7);
      // The low three bits pick the hue and bit 3 the bright half: foreground 14 is hue 6, curses
      // 3, so 3 + 8 = 11 with sixteen colours and 3 with eight.
      const short wantForeground = palette == Palette::kSixteen && foreground >= 8 ? base + 8 : base;
      EXPECT_EQ(defined[pair], std::make_pair(wantForeground, CursesColourOf(background)))
          << foreground << "/" << background;
    }
  }
}

TEST(ColourMapping, SixteenColoursUseColours8To15ForBrightForegrounds) {
  // 16 x 8 = 128 combinations, numbered from 1 to 128, need a count of 129 with pair 0.
  ExpectEveryCombinationHasItsPair(Palette::kSixteen, 129);
  EXPECT_EQ(StyleOf(CellOf(15, 4), Palette::kSixteen).attributes & A_BOLD, 0u);
}

TEST(ColourMapping, EightColoursShowBrightForegroundsBold) {
  ExpectEveryCombinationHasItsPair(Palette::kEight, 64);
  EXPECT_NE(StyleOf(CellOf(14, 0), Palette::kEight).attributes & A_BOLD, 0u);
  EXPECT_EQ(StyleOf(CellOf(6, 0), Palette::kEight).attributes & A_BOLD, 0u);
  EXPECT_EQ(StyleOf(CellOf(14, 0), Palette::kEight).pair, StyleOf(CellOf(6, 0), Palette::kEight).pair);
  EXPECT_EQ(StyleOf(CellOf(7, 0), Palette::kEight).pair, 0) << "light grey on black is the fixed pair 0";
}

TEST(ColourMapping, BlinkAndNoColours) {
  for (const Palette palette : {Palette::kNone, Palette::kEight, Palette::kSixteen}) {
    EXPECT_NE(StyleOf(CellOf(15, 4, true), palette).attributes & A_BLINK, 0u);
    EXPECT_EQ(StyleOf(CellOf(15, 4, false), palette).attributes & A_BLINK, 0u);
  }
  // Without colours, a background other than black is still told apart, by reverse video.
  const CellStyle onCyan = StyleOf(CellOf(0, 3), Palette::kNone);
  EXPECT_EQ(onCyan.pair, 0);
  EXPECT_NE(onCyan.attributes & A_REVERSE, 0u);
  EXPECT_EQ(StyleOf(CellOf(7, 0), Palette::kNone).attributes, A_NORMAL);
}

TEST(ColourMapping, CellsAreDrawnAsTheirCodePage437Glyphs) {
  struct Glyph {
    unsigned char byte;
    wchar_t unicode;
  };
  const Glyph glyphs[] = {{'A', L'A'},     {' ', L' '},     {0x00, L' '},    {0xDB, L'\u2588'},
                          {0xC9, L'\u2554'}, {0xCD, L'\u2550'}, {0x82, L'\u00E9'}, {0x01, L'\u263A'},
                          {0xFF, L'\u00A0'}, {0x7F, L'\u2302'}};
  for (const Glyph& glyph : glyphs) {
    // Blink is set here but not in the cell that the pair is compared with below: it must travel
    // as an attribute and leave the pair alone.
    const cchar_t cell = CursesCellOf(CellOf(14, 1, true, glyph.byte), Palette::kSixteen);
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short pair = 0;
    ASSERT_EQ(getcchar(&cell, text, &attributes, &pair, nullptr), OK);
    EXPECT_EQ(text[0], glyph.unicode) << int(glyph.byte);
    EXPECT_EQ(text[1], L'\0');
    EXPECT_EQ(pair, StyleOf(CellOf(14, 1), Palette::kSixteen).pair);
    EXPECT_NE(attributes & A_BLINK, 0u);
  }
}

TEST(ColourMapping, ALineDrawingGlyphIsDrawnFromTheAlternateCharacterSet) {
  const Cell corner = CellOf(15, 0, false, 0xC9);
  // In the alternate character set 'l' stands for the upper left corner, so the letter is right
  // only together with A_ALTCHARSET; the Unicode corner must come without it.
  for (const ScreenGlyph& glyph : {ScreenGlyph{U'l', true}, ScreenGlyph{U'\u2554', false}}) {
    const cchar_t cell = CursesCellOf(corner, Palette::kSixteen, glyph);
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short pair = 0;
    ASSERT_EQ(getcchar(&cell, text, &attributes, &pair, nullptr), OK);
    EXPECT_EQ(text[0], static_cast<wchar_t>(glyph.character));
    EXPECT_EQ((attributes & A_ALTCHARSET) != 0, glyph.lineDrawing);
    EXPECT_EQ(pair, StyleOf(corner, Palette::kSixteen).pair);
  }
}

}  // namespace
