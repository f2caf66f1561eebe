#include "terminal/screen_characters.h"

#include <langinfo.h>

#include <clocale>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "console/cp437.h"

namespace {

// Substitutes of code page 437 0 to 31, 127 and 128 to 255, sixteen a row.
// An upper-case L in the marks below a row makes that character a letter of
// the line-drawing set: q - x | l k m j corners, t u v w tees, n cross, 0 block,
// a h boards, f degree, g plus-minus, y z less/greater-equal, { pi, ~ bullet,
// , + - . arrows left, right, up, down, ` diamond.
constexpr std::string_view kLowSubstitutes =
    " oov`++~0o0mfdd*"
    "+,|!PS_|-.+,L--.";
constexpr std::string_view kLowMarks =
    "    L  LL       "
    "LL      LLLL  LL";
constexpr char kDeleteSubstitute = '^';  // 127, a house
constexpr std::string_view kHighSubstitutes =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "haaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl00000"
    "aBG{SsutFOOd8fen"
    "=gzy()/~f~~vn20 ";
constexpr std::string_view kHighMarks =
    "                "
    "                "
    "                "
    "LLLLLLLLLLLLLLLL"
    "LLLLLLLLLLLLLLLL"
    "LLLLLLLLLLLLLLLL"
    "   L            "
    " LLL    LLL   L ";

ScreenGlyph FromTable(std::string_view substitutes, std::string_view marks, std::size_t at) {
  return {static_cast<char32_t>(substitutes[at]), at < marks.size() && marks[at] == 'L'};
}

bool IsPlainLocale() {
  const char* const codeset = nl_langinfo(CODESET);
  return std::strcmp(codeset, "ANSI_X3.4-1968") == 0 || std::strcmp(codeset, "ASCII") == 0;
}

}  // namespace

void PreferUtf8Characters() {
  if (!IsPlainLocale()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr) return;
  }
}

ScreenGlyph SubstituteGlyph(unsigned char cp437) {
  if (cp437 < 32) return FromTable(kLowSubstitutes, kLowMarks, cp437);
  if (cp437 == 127) return {static_cast<char32_t>(kDeleteSubstitute), false};
  if (cp437 >= 128) return FromTable(kHighSubstitutes, kHighMarks, cp437 - 128u);
  return {static_cast<char32_t>(cp437), false};
}

ScreenGlyphs GlyphsFor(bool (*encodable)(char32_t)) {
  ScreenGlyphs glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t unicode = UnicodeOfCp437(static_cast<unsigned char>(byte));
    glyphs[byte] = encodable(unicode) ? ScreenGlyph{unicode, false} : SubstituteGlyph(static_cast<unsigned char>(byte));
  }
  return glyphs;
}

bool LocaleEncodes(char32_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(character), &state) != static_cast<std::size_t>(-1);
}
