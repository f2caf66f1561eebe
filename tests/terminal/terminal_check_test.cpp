/*
 * Checks that TerminalTypeRefusal gives nothing for a usable terminal type and an Italian message
 * otherwise, with its own wording for each reason.
 */
#include "terminal/terminal_check.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalCheck, RefusesUnknownTypesAndTypesThatCannotPlaceTheCursor) {
  EXPECT_EQ(TerminalTypeRefusal("xterm-256color", true, true), std::nullopt);
  EXPECT_EQ(TerminalTypeRefusal("vt100x", false, false), "Tipo di terminale sconosciuto: TERM=vt100x");
  EXPECT_EQ(TerminalTypeRefusal("dumb", true, false),
            "Il terminale TERM=dumb non sa posizionare il cursore: serve un terminale a tutto schermo");
}

TEST(TerminalCheck, ATypeIsQuotedWithoutItsControlCharacters) {
  // Both the escape and the bell stand in the type, so a refusal that echoed it raw would fail.
  const auto refusal = TerminalTypeRefusal("x\x1b]2;title\a", false, false);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->find('\x1b'), std::string::npos) << *refusal;
  EXPECT_EQ(refusal->find('\a'), std::string::npos) << *refusal;
}

}  // namespace
