/*
 * Checks the start screen twice over: first the logo and credit rows as data, then the screen as
 * it stands on a scripted terminal. The terminal hands out typed keys and keeps a copy of the
 * screen for each key read, so the copy at the first key is the finished screen the user sees.
 * FinishedStartScreen describes that screen piece by piece, and CellsShow compares text and
 * colours. The last tests check the wait, which takes one key and no more.
 */
#include "startup/start_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "console/scripted_terminal.h"
#include "start_up_test_support.h"
#include "support/repeated_text.h"

namespace {

TEST(StartScreenData, LogoRowsAreBlockLettersOf78CharactersAfterOneBlank) {
  for (const std::string_view row : kLogoRows) {
    const std::string bytes = Cp437(row);
    // The length is counted in code page 437, where a character is one byte and fills one cell; in
    // UTF-8 a block such as █ takes three bytes.
    ASSERT_EQ(bytes.size(), 78u) << row;
    EXPECT_EQ(bytes[0], ' ') << row;
    for (const char byte : bytes) {
      // Each byte is turned back into UTF-8 alone, so that it can be compared with the literals of
      // this source.
      const std::string glyph = Utf8FromCp437(std::string(1, byte));
      EXPECT_TRUE(glyph == " " || glyph == "█" || glyph == "▄" || glyph == "▀" || glyph == "▌")
          << "unexpected glyph " << glyph << " in " << row;
    }
  }
}

TEST(StartScreenData, CreditRowIs78CharactersBetweenBars) {
  const std::string bytes = Cp437(kCreditRow);
  ASSERT_EQ(bytes.size(), 78u);
  // Bytes 0 and 77 are the two ends of the 78 characters.
  EXPECT_EQ(Utf8FromCp437(bytes.substr(0, 1)), "║");
  EXPECT_EQ(Utf8FromCp437(bytes.substr(77, 1)), "║");
  EXPECT_EQ(bytes.find('?'), std::string::npos) << "a character outside code page 437";
}

// A run of cells on one row in one colour. Rows and columns count from 1, and `text` is UTF-8, so
// its size in bytes can exceed the cells it covers.
struct ScreenPiece {
  int row;
  int column;
  std::string text;
  Colour colour;
};

// The finished start screen, after the line end on row 24 has scrolled rows 1 to 24 up.
std::vector<ScreenPiece> FinishedStartScreen() {
  // The foreground comes first, then the background. `untouched` is the grey on black of cells
  // that nothing has coloured.
  const Colour logo{13, 3};
  const Colour box{15, 0};
  const Colour untouched{7, 0};
  const std::string emptyRow = "  ║" + std::string(72, ' ') + "║";
  // A row with several colours is split into pieces that adjoin. On row 17 the first piece fills
  // columns 1 to 33, " ATTENZIONE " 34 to 45, and the rest starts at 46.
  std::vector<ScreenPiece> pieces = {
      {1, 1, std::string(78, ' '), logo},
      {1, 79, "  ", untouched},
      {8, 1, std::string(78, ' '), logo},
      {9, 1, std::string(80, ' '), untouched},
      {10, 1, "╔" + Repeated("═", 76) + "╗", box},
      {11, 1, std::string(kCreditRow), box},
      {12, 1, "╚" + Repeated("═", 76) + "╝", box},
      {13, 1, "  ╔" + Repeated("═", 72) + "╗  ", box},
      {14, 1, "  ║           GESTIONE DI FILES DI INPUT PER IL PROGRAMMA  MIRSAK          ║  ", box},
      {15, 1, "  ╟" + Repeated("─", 72) + "╢  ", box},
      {16, 1, emptyRow + "  ", box},
      {17, 1, "  ║" + std::string(30, ' '), box},
      {17, 34, " ATTENZIONE ", {15, 4, true}},
      {17, 46, std::string(30, ' ') + "║  ", box},
      {18, 1, emptyRow + "  ", box},
      {19, 1, "  ║" + std::string(12, ' '), box},
      {19, 16, " I files da gestire devono avere estensione .QDX ", {15, 4}},
      {19, 65, std::string(11, ' ') + "║  ", box},
      {20, 1, emptyRow + "  ", box},
      {21, 1, emptyRow, box},
      {21, 77, "    ", untouched},
      {22, 1, "  ╚" + Repeated("═", 72) + "╝", box},
      {22, 77, "    ", untouched},
      {23, 1, " ", untouched},
      {23, 2, "Premere un tasto per continuare...", {10, 0}},
      {23, 36, std::string(45, ' '), untouched},
      {24, 1, std::string(80, ' '), {10, 0}},
      {25, 1, std::string(80, ' '), untouched},
  };
  // The six letter rows stand on rows 2 to 7, between the blank logo-coloured rows 1 and 8.
  for (int i = 0; i < 6; ++i) pieces.push_back({2 + i, 1, std::string(kLogoRows[i]), logo});
  return pieces;
}

TEST(StartScreen, EndsScrolledWithLogoOnRows1To8AndPromptOnRow23) {
  ScriptedTerminal terminal;
  // The wait needs a key in the script, or it would throw.
  terminal.Type("x");
  Console console(terminal);
  ShowStartScreen(console);

  // One copy of the screen means one key read; the ASSERT also guards the index below.
  ASSERT_EQ(terminal.framesAtKey().size(), 1u);
  const Frame& screen = terminal.framesAtKey()[0];
  for (const ScreenPiece& piece : FinishedStartScreen()) {
    EXPECT_TRUE(CellsShow(screen, piece.row, piece.column, piece.text, piece.colour));
  }
  EXPECT_FALSE(screen.cursorMarkVisible);
}

TEST(StartScreen, WaitsForExactlyOneKeyOfAnyKind) {
  // The third key is an extended one, a null followed by K. It is built from parts because a
  // string made from the literal "\0K" would end at the null and be empty.
  for (const std::string& key : {std::string("\r"), std::string("a"), std::string(1, '\0') + "K"}) {
    ScriptedTerminal terminal;
    // The "9" must still be there afterwards: a second read would take a key meant for the next
    // screen.
    terminal.Keys({key, "9"});
    Console console(terminal);
    ShowStartScreen(console);
    EXPECT_EQ(terminal.keysRead(), 1u);
    EXPECT_EQ(terminal.keysLeft(), 1u);
  }
}

TEST(StartScreen, WithoutAKeyTheWaitDoesNotEnd) {
  ScriptedTerminal terminal;
  Console console(terminal);
  // With an empty script the first request for a key throws. A screen that went on by itself would
  // return normally and fail here.
  EXPECT_THROW(ShowStartScreen(console), ScriptExhausted);
}

}  // namespace
