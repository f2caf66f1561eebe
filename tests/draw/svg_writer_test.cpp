// The SVG writer: the one place that formats numbers and escapes texts.
#include "draw/svg_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

// 899.999 rounds up to 900, and -0.001 rounds to zero and loses its sign. Only zeros after the
// decimal point are dropped, and 1e7 is written out without an exponent. Infinity and NaN have no
// form as an SVG number, so 0 takes their place.
TEST(SvgNumber, AtMostTwoDecimalsWithoutTrailingZerosOrNegativeZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},       {12, "12"},          {12.5, "12.5"},      {1.005, "1"},  {3.14159, "3.14"},
      {-0.001, "0"},  {-2.25, "-2.25"},    {-0.0, "0"},         {899.999, "900"},
      {1e7, "10000000"}, {std::numeric_limits<double>::infinity(), "0"}, {std::nan(""), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(SvgNumber(c.value), c.text) << c.value;
}

TEST(SvgText, MarkupCharactersBecomeEntitiesAndCodePageLettersUtf8) {
  EXPECT_EQ(SvgText("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&apos;d&apos;");
  // XML does not allow ]]> in character data, so > has to be escaped as well as <.
  EXPECT_EQ(SvgText("]]>"), "]]&gt;");
  EXPECT_EQ(SvgText("citt\x85 \x82 \x8A \xF8"), "citt\u00E0 \u00E9 \u00E8 \u00B0");
  // A hex escape takes in every hex digit after it. The m ends this one, but a letter from a to f
  // would become part of it.
  EXPECT_EQ(SvgText("kN\xFAm"), "kN\u00B7m");
}

// Control bytes show as the screen shows them; none of them, nor any other
// byte, gives a character that XML 1.0 forbids.
TEST(SvgText, NoByteGivesACharacterXmlForbids) {
  EXPECT_EQ(SvgText(std::string("\x01\x1B\x7F", 3)), "\u263A\u2190\u2302");
  // The explicit length is needed: read as a C string, the text would end at the zero byte and be
  // empty.
  EXPECT_EQ(SvgText(std::string("\0", 1)), " ");
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text = SvgText(std::string(1, static_cast<char>(byte)));
    ASSERT_FALSE(text.empty()) << byte;
    // Unsigned, because where char is signed the first byte of a multibyte UTF-8 character would
    // be negative and fail the check against 0x20.
    const auto first = static_cast<unsigned char>(text[0]);
    EXPECT_TRUE(first >= 0x20 || first == '\t' || first == '\n' || first == '\r') << byte;
    EXPECT_EQ(text.find('<'), std::string::npos) << byte;
  }
}

TEST(SvgWriter, DocumentHoldsTheShapesWithTheirAttributesEscaped) {
  const std::string document = SvgDocument(200.5, 100, "T<1>",
                                           {LineShape{{1, 2}, {3.333, 4}, {"#123456", 2, "6 4"}},
                                            CircleShape{{10, 20}, 4.5, "#0050d0", {"#000000", 0, ""}},
                                            PathShape{{{0, 0}, {5, 0}, {5, 5}}, true, "#ffffff", {"#000000", 1, ""}},
                                            TextShape{{7, 8}, "a&b", 12, "#000000", TextAnchor::middle, true, true}});
  // rfind from position 0 can match only at the start, so this checks how the document begins.
  EXPECT_EQ(document.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                           "width=\"200.5\" height=\"100\" viewBox=\"0 0 200.5 100\" font-family=\"DejaVu Sans Mono, monospace\">",
                           0),
            0u);
  EXPECT_NE(document.find("<title>T&lt;1&gt;</title>"), std::string::npos);
  EXPECT_NE(document.find("<line x1=\"1\" y1=\"2\" x2=\"3.33\" y2=\"4\" stroke=\"#123456\" stroke-width=\"2\" "
                          "stroke-dasharray=\"6 4\""),
            std::string::npos);
  // A stroke of width 0 comes out as a stroke of none, with no stroke-width.
  EXPECT_NE(document.find("<circle cx=\"10\" cy=\"20\" r=\"4.5\" fill=\"#0050d0\" stroke=\"none\"/>"), std::string::npos);
  EXPECT_NE(document.find("d=\"M0 0 L5 0 L5 5 Z\""), std::string::npos);
  EXPECT_NE(document.find("text-anchor=\"middle\" font-weight=\"bold\" font-style=\"italic\">a&amp;b</text>"),
            std::string::npos);
  EXPECT_EQ(document.substr(document.size() - 7), "</svg>\n");
}

// The document is handed out in pieces as the shapes come, never held whole:
// the pieces stay small, and joined they are the document.
TEST(SvgWriter, HandsTheDocumentOutInSmallPieces) {
  Shapes many;
  for (int i = 0; i < 20000; ++i) many.push_back(LineShape{{0, 0}, {static_cast<double>(i), 1}, {"#000000", 1, ""}});
  std::string joined;
  std::size_t largest = 0;
  int pieces = 0;
  SvgWriter writer(
      [&](std::string_view piece) {
        joined += piece;
        largest = std::max(largest, piece.size());
        ++pieces;
      },
      10, 10, "t");
  for (const Shape& shape : many) writer.Add(shape);
  // Checked before End, so these pieces must have come while shapes were still being added.
  EXPECT_GT(pieces, 10);
  writer.End();
  // 20000 lines of some 70 bytes make well over a million, so a writer that kept the document back
  // until End would fail here.
  EXPECT_LT(largest, std::size_t{70000});
  EXPECT_EQ(joined, SvgDocument(10, 10, "t", many));
}

}  // namespace
