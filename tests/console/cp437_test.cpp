// The program's texts, written in UTF-8, as the code page 437 bytes the
// screen and the files hold.
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TextCase {
  const char* name;
  std::string utf8;
  std::string cp437;
};

// Names the case in test output, where the raw bytes would be hard to read.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class Cp437Test : public ::testing::TestWithParam<TextCase> {};

TEST_P(Cp437Test, GivesTheByteOfEachCharacter) { EXPECT_EQ(Cp437(GetParam().utf8), GetParam().cp437); }

// What cannot be converted gives one '?' for each character, not for each byte: the three bytes of
// "€" become a single '?'. Byte 7F passes as it is while 01 does not. The literal after \x01 is
// split because a hex escape would take in the 'b' as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, Cp437Test,
    ::testing::Values(TextCase{"empty", "", ""},
                      TextCase{"printable ASCII as it is", " SEZIONE (m) [AREA/FAT.TAGLIO] ~", " SEZIONE (m) [AREA/FAT.TAGLIO] ~"},
                      TextCase{"accented letters among plain ones", "Lascia così, è già", "Lascia cos\x8D, \x8A gi\x85"},
                      TextCase{"signs of the units", "(kN∙m) (m²) 1°", "(kN\xF9m) (m\xFD) 1\xF8"},
                      TextCase{"a box line of three bytes", "═╗", "\xCD\xBB"},
                      TextCase{"the house glyph's byte", "\x7F", "\x7F"},
                      TextCase{"a control character", "a\x01" "b", "a?b"},
                      TextCase{"a character the code page lacks", "5 €", "5 ?"},
                      TextCase{"a lead byte cut short", "a\xC3", "a?"}));

}  // namespace
