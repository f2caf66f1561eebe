#include "terminal/closing_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/printable_text.h"
#include "console/scripted_terminal.h"
#include "console/toolkit.h"

namespace {

// The last screen of a run: cleared in 7 on 0, the reminder centred on row 12
// in blinking red on green.
Frame ClosingScreen() {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.SetColours(7, 0);
  console.ClearScreen();
  console.SetColours(20, 10);
  CenterText(console, Cp437(" CONTROLLARE CON UN EDITOR IL FILE CREATO "), 12);
  console.SetColours(7, 0);
  return console.frame();
}

TEST(ClosingText, KeepsOnlyTheRowsThatShowSomething) {
  const std::string text = ClosingText(ClosingScreen(), Palette::kNone);
  EXPECT_EQ(text, std::string(18, ' ') + " CONTROLLARE CON UN EDITOR IL FILE CREATO \n");
}

TEST(ClosingText, ColoursBecomeSgrSequences) {
  // Blinking red on green; the blanks before it in the terminal's own colours.
  const std::string reminder = "\x1b[0;31;42;5m CONTROLLARE CON UN EDITOR IL FILE CREATO \x1b[0m\n";
  EXPECT_EQ(ClosingText(ClosingScreen(), Palette::kSixteen), "\x1b[0m" + std::string(18, ' ') + reminder);

  Frame frame;
  frame.at(1, 1) = {'Y', 0x1E};  // yellow on blue
  frame.at(1, 2) = {'y', 0x16};  // brown on blue
  EXPECT_EQ(ClosingText(frame, Palette::kSixteen), "\x1b[0;93;44mY\x1b[0;33;44my\x1b[0m\n");
  EXPECT_EQ(ClosingText(frame, Palette::kEight), "\x1b[0;1;33;44mY\x1b[0;33;44my\x1b[0m\n");
}

TEST(ClosingText, GlyphsAreUtf8AndColouredBlanksCount) {
  Frame frame;
  frame.at(3, 1) = {0xC9, 0x0F};  // a box corner
  frame.at(3, 2) = {0x82, 0x0F};  // e acute
  frame.at(5, 4) = {' ', 0x40};   // a blank on red is visible
  frame.at(7, 1) = {0xFF, 0x07};  // a non-breaking blank on black is not
  EXPECT_EQ(ClosingText(frame, Palette::kNone), "\u2554\u00e9\n    \n");
}

// A cell may hold any byte, a file name's escape among them: it is left on
// the terminal as its glyph, so the only control characters of the text are
// the line feeds and, with a palette, the introducers of its SGR sequences.
TEST(ClosingText, NoCellByteReachesTheTerminalAsAControlCharacter) {
  Frame frame;
  for (int byte = 0; byte < 256; ++byte) {
    frame.at(1 + byte / 64, 1 + byte % 64) = {static_cast<unsigned char>(byte), 0x17};
  }
  for (const Palette palette : {Palette::kNone, Palette::kEight, Palette::kSixteen}) {
    std::string text = ClosingText(frame, palette);
    std::string withoutSgr;
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text.compare(at, 2, "\x1b[") == 0) {
        const std::size_t end = text.find('m', at);
        ASSERT_NE(end, std::string::npos);
        ASSERT_EQ(text.find_first_not_of("0123456789;", at + 2), end) << "not an SGR sequence";
        at = end;
        continue;
      }
      withoutSgr += text[at];
    }
    std::erase(withoutSgr, '\n');
    EXPECT_EQ(PrintableText(withoutSgr), withoutSgr) << static_cast<int>(palette);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  }
}

struct EndingLineCase {
  std::string line;
  std::string expected;
};

TEST(ClosingText, TheLinesThatSayHowTheRunEnded) {
  const std::vector<EndingLineCase> cases = {
      {SavedLine("PORTAL.QDX"), "salvato PORTAL.QDX\n"},
      {SavedLine("./PORTAL.QDX"), "salvato PORTAL.QDX\n"},
      {SavedLine("altrove/PORTAL.QDX"), "salvato altrove/PORTAL.QDX\n"},
      {SavedLine("A\x1b]2;x\aB.QDX"), "salvato A?]2;x?B.QDX\n"},
      {UnsavedLine("PORTAL.QDX"), "uscita senza salvare: PORTAL.QDX non è stato modificato\n"},
      {WizardLine("", false, 0), ""},
      {WizardLine("NUOVO.QDX", false, 0), "uscita senza salvare: NUOVO.QDX non è stato creato\n"},
      {WizardLine("NUOVO.QDX", true, 0), "creato NUOVO.QDX: la parte del telaio e nessuno schema di carico\n"},
      {WizardLine("NUOVO.QDX", true, 1), "creato NUOVO.QDX: la parte del telaio e 1 schema di carico\n"},
      {WizardLine("NUOVO.QDX", true, 3), "creato NUOVO.QDX: la parte del telaio e 3 schemi di carico\n"},
  };
  for (const EndingLineCase& each : cases) EXPECT_EQ(each.line, each.expected);
}

}  // namespace

