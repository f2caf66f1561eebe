/*
 * Translates the look of a PC text cell into curses terms. PaletteFor first picks how much colour
 * the terminal can bear; the same palette must then be given both to ColourPairs, which lists the
 * pairs to set up, and to the cell functions, which refer to those pairs by number. Both sides
 * compute the number with the same formulas, so a change in one numbering reaches them together.
 */
#include "terminal/colour_mapping.h"

#include <array>

#include "console/cp437.h"

namespace {

constexpr int kPcColours = 8;
constexpr int kEightColourPairs = kPcColours * kPcColours;
constexpr int kSixteenColourPairs = 2 * kPcColours * kPcColours;
// Eight colours: the 64 combinations fill pairs 0 to 63, so that a terminal
// with 64 pairs (the Linux console) has them all. Light grey on black, the
// terminal's usual default, takes pair 0.
constexpr int kDefaultCombination = 7;

short EightColourPairOf(int foreground, int background) {
  // The mask drops brightness, which StyleOf adds back as bold. Light grey on black is 7 and lands
  // on pair 0; black on black is 0 and wraps to 57, and adding 64 keeps the remainder from going
  // negative.
  const int combination = background * kPcColours + (foreground & 7);
  return static_cast<short>((combination - kDefaultCombination + kEightColourPairs) % kEightColourPairs);
}

short SixteenColourPairOf(int foreground, int background) {
  // Foreground 12 on background 1 is pair 16 + 12 + 1 = 29. The range is 1 to 128, which leaves
  // pair 0 unused.
  return static_cast<short>(background * 2 * kPcColours + foreground + 1);
}

short CursesForeground(int foreground, Palette palette) {
  const short base = CursesColourOf(foreground & 7);
  // Bright colours are the basic ones plus 8: PC 9, bright blue, becomes 4 + 8 = 12.
  return palette == Palette::kSixteen && foreground >= 8 ? static_cast<short>(base + 8) : base;
}

}  // namespace

Palette PaletteFor(bool hasColours, int colours, int colourPairs) {
  if (!hasColours) return Palette::kNone;
  // Strictly more than 128 pairs, because the numbering runs up to 128 and needs 129 with pair 0.
  // Sixteen colours with just 64 pairs fall through to the eight-colour palette.
  if (colours >= 16 && colourPairs > kSixteenColourPairs) return Palette::kSixteen;
  if (colours >= 8 && colourPairs >= kEightColourPairs) return Palette::kEight;
  return Palette::kNone;
}

short CursesColourOf(int pcColour) {
  constexpr std::array<short, kPcColours> kCurses = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  // PC and curses order swap red and blue, among others: PC 1 gives curses 4. The mask keeps any
  // argument inside the table, so 12 reads the same entry as 4.
  return kCurses[static_cast<unsigned>(pcColour) & 7];
}

std::vector<ColourPair> ColourPairs(Palette palette) {
  std::vector<ColourPair> pairs;
  if (palette == Palette::kNone) return pairs;
  const int foregrounds = palette == Palette::kSixteen ? 16 : 8;
  for (int background = 0; background < kPcColours; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      const short pair = palette == Palette::kSixteen ? SixteenColourPairOf(foreground, background)
                                                      : EightColourPairOf(foreground, background);
      if (pair == 0) continue;  // pair 0 is fixed by curses
      pairs.push_back({pair, CursesForeground(foreground, palette), CursesColourOf(background)});
    }
  }
  return pairs;
}

CellStyle StyleOf(const Cell& cell, Palette palette) {
  CellStyle style;
  const bool bright = cell.foreground() >= 8;
  if (cell.blinking()) style.attributes |= A_BLINK;
  switch (palette) {
    case Palette::kSixteen:
      // No bold here: the brightness is already in the foreground of the pair.
      style.pair = SixteenColourPairOf(cell.foreground(), cell.background());
      break;
    case Palette::kEight:
      style.pair = EightColourPairOf(cell.foreground(), cell.background());
      if (bright) style.attributes |= A_BOLD;
      break;
    case Palette::kNone:
      if (bright) style.attributes |= A_BOLD;
      // Without colours the pair stays 0, and any background but black is shown as reverse video.
      if (cell.background() != 0) style.attributes |= A_REVERSE;
      break;
  }
  return style;
}

cchar_t CursesCellOf(const Cell& cell, Palette palette) {
  return CursesCellOf(cell, palette, {UnicodeOfCp437(cell.character), false});
}

cchar_t CursesCellOf(const Cell& cell, Palette palette, const ScreenGlyph& glyph) {
  CellStyle style = StyleOf(cell, palette);
  // The attribute makes the terminal read the character as a code of its line-drawing set, so it
  // has to go with the glyph that was chosen for it.
  if (glyph.lineDrawing) style.attributes |= A_ALTCHARSET;
  // setcchar takes a wide string, hence the closing null after the single character.
  const wchar_t text[2] = {static_cast<wchar_t>(glyph.character), L'\0'};
  cchar_t out{};
  setcchar(&out, text, style.attributes, style.pair, nullptr);
  return out;
}
