#include "console/item_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/fatal_error.h"
#include "console/number_text.h"

namespace {

// One read and the value it must give: a text read for a string, a number read for a float.
struct Read {
  std::variant<float, std::string> expected;
};

struct ItemCase {
  const char* name;
  std::string content;
  std::vector<Read> reads;
  bool atEndAfter;
};

void RunReads(const ItemCase& c) {
  ItemReader reader(c.content);
  for (std::size_t i = 0; i < c.reads.size(); ++i) {
    const auto& expected = c.reads[i].expected;
    if (const auto* text = std::get_if<std::string>(&expected)) {
      std::string item = "unchanged";
      reader.ReadItem(item);
      EXPECT_EQ(item, *text) << c.name << ", read " << i;
    } else {
      float number = -999;
      reader.ReadItem(number);
      EXPECT_EQ(number, std::get<float>(expected)) << c.name << ", read " << i;
    }
  }
  EXPECT_EQ(reader.AtEnd(), c.atEndAfter) << c.name;
}

using namespace std::string_literals;

TEST(ItemReaderTest, FileItemRules) {
  const std::vector<ItemCase> cases = {
      {"text line", "R\r\n", {{"R"s}}, true},
      {"blanks around a text", "  G  \r\n", {{"G"s}}, true},
      {"text keeps inner blanks", "TELAIO A DUE PIANI\r\nX\r\n", {{"TELAIO A DUE PIANI"s}, {"X"s}}, true},
      {"text loses leading tabs and line feeds", "\t\n A\r\n", {{"A"s}}, true},
      {"text keeps trailing tab", "A\t\r\n", {{"A\t"s}}, true},
      {"comma ends a text", "A,B\r\n", {{"A"s}, {"B"s}}, true},
      {"quoted text holds commas", "\"A, B\",C\r\n", {{"A, B"s}, {"C"s}}, true},
      {"quoted text holds blanks and line ends", "\" A\r\nB \"\r\nC", {{" A\r\nB "s}, {"C"s}}, true},
      {"unclosed quote runs to the end", "\"A,B", {{"A,B"s}}, true},
      {"after a quote the rest begins the next item", "\"A\"B\r\n", {{"A"s}, {"B"s}}, true},
      {"empty text line", "\r\nX\r\n", {{""s}, {"X"s}}, true},
      {"number line", " 5 \r\n", {{5.0f}}, true},
      {"two numbers on one line", " 3  4 \r\n 7 \r\n", {{3.0f}, {4.0f}, {7.0f}}, true},
      {"comma between numbers", "1,2\r\n", {{1.0f}, {2.0f}}, true},
      {"blank ends a number item", "1 2\r\n", {{1.0f}, {2.0f}}, true},
      {"number item keeps its tail", "12abc\r\n", {{12.0f}}, true},
      {"not a number gives 0", "abc\r\n 9 \r\n", {{0.0f}, {9.0f}}, true},
      {"empty number line gives 0", "\r\n 9 \r\n", {{0.0f}, {9.0f}}, true},
      {"exponent forms", "-1.5E-10 \r\n 1E+07 \r\n", {{-1.5e-10f}, {1e7f}}, true},
      {"CR alone ends a line", "1\r2\r", {{1.0f}, {2.0f}}, true},
      {"one line end consumed", "1\r\n\r\n2", {{1.0f}, {0.0f}, {2.0f}}, true},
      {"last line without line end", "A\r\n 4", {{"A"s}, {4.0f}}, true},
      {"blanks left before the end", " 4 \r\n  ", {{4.0f}}, false},
      {"line end of a text line is consumed", "T\r\n 2 \r\n", {{"T"s}, {2.0f}}, true},
      {"mixed heading and counts", "PORTALE\r\n 4 \r\n 3 \r\n 0 \r\n 1 \r\n",
       {{"PORTALE"s}, {4.0f}, {3.0f}, {0.0f}, {1.0f}}, true},
  };
  for (const ItemCase& c : cases) {
    RunReads(c);
    // With a whole line behind them the items are read on a shorter way
    // where they can be: the result must be the same.
    if (!c.atEndAfter || (c.content.back() != '\r' && !c.content.ends_with("\r\n"))) continue;
    ItemCase followed = c;
    followed.content += "SEGUITO\r\n";
    followed.reads.push_back({"SEGUITO"s});
    RunReads(followed);
  }
}

TEST(ItemReaderTest, NextReadStartsOnTheNextLine) {
  ItemReader reader(" 3  4 \r\nNEXT\r\n");
  float first = 0;
  float second = 0;
  reader.ReadItem(first);
  reader.ReadItem(second);
  EXPECT_EQ(first, 3.0f);
  EXPECT_EQ(second, 4.0f);
  EXPECT_EQ(reader.position(), 8u);
  std::string text;
  reader.ReadItem(text);
  EXPECT_EQ(text, "NEXT");
}

TEST(ItemReaderTest, ReadingPastTheEndIsFatal) {
  for (const char* content : {"", " 1 \r\n", "A\r\n"}) {
    ItemReader reader(content);
    std::string text;
    if (!reader.AtEnd()) reader.ReadItem(text);
    ASSERT_TRUE(reader.AtEnd()) << content;
    float number = 0;
    try {
      reader.ReadItem(number);
      FAIL() << "no error for " << content;
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), kInputPastEnd);
    }
    EXPECT_THROW(reader.ReadItem(text), FatalError);
  }
}

// Number items that are plain decimals are read on a shorter way; every one
// must give what the general text-to-number rules give, and end where they end.
TEST(ItemReaderTest, PlainDecimalsReadAsTheGeneralRulesSay) {
  const char* const items[] = {
      "5", "-5", "+5", "-0", "0", ".5", "5.", "-.5", "4.25", "-6.75", "0.375",
      "123456789012345", "1234567890123456", "0.00000000000001", "0000000000000000012",
      "9999999.5", "16777217", "0.1", "3.4028235", "1.2.3", "-", "+", ".", "--1", "1-", "12abc", "1e3",
      "999999999999999", "99999999999999.9", "1.00000005960464477539062500000001"};
  // Behind the item a short line, or a long one (the print form on its own
  // line is read on a shorter way still when the content has room behind it);
  // a minus stands in the sign position or behind a blank.
  for (const char* item : items) {
    for (const std::string next : {"X", "UNA RIGA LUNGA DI TESTO"}) {
      for (const std::string sign : {" ", ""}) {
        if (sign.empty() && item[0] != '-') continue;
        const std::string content = sign + item + " \r\n" + next + "\r\n";
        ItemReader reader(content);
        float number = -999;
        reader.ReadItem(number);
        const std::optional<float> expected = StoreAsSingle(TextToNumber(item));
        ASSERT_TRUE(expected.has_value()) << item;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(number), std::bit_cast<std::uint32_t>(*expected)) << content;
        std::string text;
        reader.ReadItem(text);
        EXPECT_EQ(text, next) << content;
      }
    }
  }
}

TEST(ItemReaderTest, NumberTooLargeForASingleIsFatal) {
  for (const char* content : {"3.5E38\r\n", "-1E39\r\n", "1D400\r\n", "&H1000000000000000000000000000000000\r\n"}) {
    ItemReader reader(content);
    float number = 7;
    try {
      reader.ReadItem(number);
      FAIL() << "no error for " << content;
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), kOverflow) << content;
    }
    EXPECT_EQ(number, 7.0f) << content;
  }
  ItemReader largest("3.402823E+38\r\n");
  float number = 0;
  largest.ReadItem(number);
  EXPECT_EQ(number, 3.402823e38f);
}

TEST(ItemReaderTest, NeverReadsOutsideItsContent) {
  // Every prefix of an awkward content is read to its end without reading past
  // it (the sanitizers watch the bytes behind the view).
  const std::string awkward = "\"A,\r\n \" , 1e5\r\r\n\"\"\t-&HFF ,,\x1a\xff\"";
  for (std::size_t length = 0; length <= awkward.size(); ++length) {
    const std::string content = awkward.substr(0, length);
    for (int textFirst = 0; textFirst < 2; ++textFirst) {
      ItemReader reader(std::string_view(content.data(), length));
      bool readText = textFirst == 1;
      while (!reader.AtEnd()) {
        const std::size_t before = reader.position();
        std::string text;
        float number = 0;
        if (readText) {
          reader.ReadItem(text);
        } else {
          reader.ReadItem(number);
        }
        readText = !readText;
        ASSERT_GT(reader.position(), before) << "no progress in \"" << content << '"';
        ASSERT_LE(reader.position(), length);
      }
    }
  }
}

}  // namespace
