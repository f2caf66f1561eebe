/*
 * Runs PrintableText over a table of texts and compares each result exactly: control characters
 * and malformed UTF-8 must come out as question marks, other text unchanged.
 */
#include "console/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PrintableCase {
  // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  std::string name;
  std::string text;
  std::string printable;
};

class Printable : public testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, ReplacesWhatATerminalWouldObey) { EXPECT_EQ(PrintableText(GetParam().text), GetParam().printable); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Printable,
    testing::Values(PrintableCase{"plain", "TELAIO.QDX", "TELAIO.QDX"},
                    PrintableCase{"italian_letters", "perché più.QDX", "perché più.QDX"},
                    PrintableCase{"escape_sequences", "\x1b[2J\x1b]0;titolo\x07.QDX", "?[2J?]0;titolo?.QDX"},
                    PrintableCase{"line_ends_and_tab", "a\r\nb\tc", "a??b?c"},
                    PrintableCase{"delete", std::string("a\x7f" "b"), "a?b"},
                    PrintableCase{"c1_csi_as_utf8", "a\xc2\x9b" "2J", "a?2J"},
                    PrintableCase{"lone_byte_above_127", "a\x9b" "2J", "a?2J"},
                    PrintableCase{"cut_sequence", "a\xc3", "a?"},
                    PrintableCase{"overlong_slash", "\xc0\xaf", "??"},
                    PrintableCase{"surrogate", "\xed\xa0\x80", "???"},
                    PrintableCase{"four_bytes", "\xf0\x9f\x99\x82", "\xf0\x9f\x99\x82"},
                    PrintableCase{"nul", std::string("a\0b", 3), "a?b"}),
    [](const testing::TestParamInfo<PrintableCase>& info) { return info.param.name; });

}  // namespace
