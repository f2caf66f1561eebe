// The values of the model hold their text byte for byte, whether it fits in
// the value itself (up to 7 bytes) or needs a heap block, through copies,
// moves and assignments between the two kinds.
#include "model/field_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts on both sides of the inline capacity, with bytes a value may hold:
// code page 437 letters, a NUL, blanks.
const std::vector<std::string> kTexts = {
    "", "1", "C10", "-12.5", "1234567", "12345678", std::string("a\0b", 3), "\x8a\x82\x85", " 0.0001 ",
    "UNA DESCRIZIONE LUNGA DI SESSANTA CARATTERI .............",
};

TEST(FieldTextTest, HoldsEveryTextByteForByte) {
  for (const std::string& text : kTexts) {
    const FieldText value(text);
    EXPECT_EQ(value.view(), text);
    EXPECT_EQ(value.size(), text.size());
    EXPECT_EQ(value.empty(), text.empty());
    EXPECT_EQ(value.str(), text);
    EXPECT_EQ(std::string(value.begin(), value.end()), text);
    EXPECT_TRUE(value == text);
  }
  EXPECT_TRUE(FieldText().empty());
}

TEST(FieldTextTest, CopiesMovesAndAssignmentsBetweenAnyTwoTexts) {
  for (const std::string& from : kTexts) {
    for (const std::string& to : kTexts) {
      FieldText source(from);
      FieldText target(to);
      target = source;
      EXPECT_EQ(target.view(), from);
      EXPECT_EQ(source.view(), from) << "a copy leaves its source as it was";

      FieldText moved(to);
      moved = std::move(source);
      EXPECT_EQ(moved.view(), from);
      EXPECT_TRUE(source.empty()) << "a moved-from value is empty";  // NOLINT(bugprone-use-after-move)

      FieldText constructed(std::move(moved));
      EXPECT_EQ(constructed.view(), from);

      FieldText assigned(to);
      assigned = from;
      EXPECT_EQ(assigned.view(), from);
      assigned.clear();
      EXPECT_TRUE(assigned.empty());
    }
  }
}

TEST(FieldTextTest, AssignmentFromItselfOrFromAPartOfItself) {
  for (const std::string& text : kTexts) {
    FieldText value(text);
    FieldText& same = value;
    value = same;
    EXPECT_EQ(value.view(), text);
    value = std::move(same);
    EXPECT_EQ(value.view(), text);
    if (text.size() > 1) {
      value = value.view().substr(1);
      EXPECT_EQ(value.view(), text.substr(1));
    }
  }
}

TEST(FieldTextTest, ComparesByItsBytes) {
  EXPECT_EQ(FieldText("T"), FieldText("T"));
  EXPECT_NE(FieldText("T"), FieldText("W"));
  EXPECT_NE(FieldText("T"), FieldText("T "));
  EXPECT_EQ(FieldText("12345678901"), std::string("12345678901"));
  EXPECT_NE(FieldText("1234567"), FieldText("12345678"));
  EXPECT_TRUE(FieldText("R") == "R");
  EXPECT_TRUE(FieldText("R") != "G");
}

// The writer moves a short value's bytes as one number: they are the text's
// bytes, lowest first, and nothing above them.
TEST(FieldTextTest, ShortTextsGiveTheirBytesAsOneNumber) {
  if constexpr (std::endian::native != std::endian::little) GTEST_SKIP() << "only lowest byte first";
  for (const std::string& text : kTexts) {
    const std::uint64_t packed = FieldText(text).PackedInlineBytes();
    if (text.empty() || text.size() > FieldText::kInlineCapacity) {
      EXPECT_EQ(packed, 0U) << text;
      continue;
    }
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      expected |= std::uint64_t{static_cast<unsigned char>(text[i])} << 8 * i;
    }
    EXPECT_EQ(packed, expected) << text;
    EXPECT_EQ(FieldText::PackedBytes(text), expected) << text;
  }
}

}  // namespace
