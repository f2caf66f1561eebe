/*
 * Paints the opening screen from top to bottom and waits for a key. The text is held in UTF-8 and
 * converted to code page 437 as it is printed. The drawing steps depend on their order, because
 * the title box starts wherever the credit box left the cursor and the notices are written over
 * the finished title box. The prompt comes last, since its line end moves the whole picture up.
 */
#include "startup/start_screen.h"

#include <string>

#include "console/cp437.h"
#include "console/toolkit.h"

const std::array<std::string_view, 6> kLogoRows = {
    " ██▄    ▄██    ██████    █████████▄    ▄████████▄       ▄██▄       ██▌    ▄█▀ ",
    " ███▄  ▄███      ██      ██      ██    ██              ▄█▀▀█▄      ██▌  ▄█▀   ",
    " ██▀█▄▄█▀██      ██      █████████▀    ▀████████▄     ▄█▀  ▀█▄     ██▌▄█▀     ",
    " ██ ▀██▀ ██      ██      ██  ▀██▄              ██    ▄████████▄    ██▌▀█▄     ",
    " ██      ██      ██      ██    ▀██▄    ▄▄      ██    ██      ██    ██▌  ▀█▄   ",
    " ██      ██    ██████    ██      ██    ▀████████▀    ██      ██    ██▌    ▀█▄ ",
};

const std::string_view kCreditRow =
    "║          qdxedit - preparazione dei dati di input per telai piani          ║";

namespace {

// `count` copies of the UTF-8 character `piece`.
std::string Repeated(std::string_view piece, int count) {
  // A box character such as "═" takes three bytes in UTF-8, so the std::string constructor that
  // repeats a single char cannot build these rows.
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

void PrintLines(Console& console, std::initializer_list<std::string> rows) {
  for (const std::string& row : rows) console.PrintLine(Cp437(row));
}

void DrawLogoBlock(Console& console) {
  // As wide as a logo row. One blank row above and one below the six logo rows make the block fill
  // rows 2 to 9.
  const std::string blankRow(78, ' ');
  console.SetColours(13, 11);
  console.SetCursor(2, 1);
  console.PrintLine(blankRow);
  for (const std::string_view row : kLogoRows) console.PrintLine(Cp437(row));
  console.PrintLine(blankRow);
}

void DrawCreditBox(Console& console) {
  console.SetColours(15, 0);
  // The three lines take rows 11 to 13, and the last line end leaves the cursor at the start of
  // row 14, where DrawTitleBox goes on without placing it.
  console.SetCursor(11, 1);
  PrintLines(console, {
                          "╔" + Repeated("═", 76) + "╗",
                          std::string(kCreditRow),
                          "╚" + Repeated("═", 76) + "╝",
                      });
}

// Rows 14 to 23, right below the credit box.
void DrawTitleBox(Console& console) {
  // Holds 74 characters; the two blanks added on each side below bring a row to 78, the width of
  // the credit box.
  const std::string emptyRow = "║" + std::string(72, ' ') + "║";
  PrintLines(console, {
                          "  ╔" + Repeated("═", 72) + "╗  ",
                          "  ║           GESTIONE DI FILES DI INPUT PER IL PROGRAMMA  MIRSAK          ║  ",
                          "  ╟" + Repeated("─", 72) + "╢  ",
                          "  " + emptyRow + "  ",
                          "  " + emptyRow + "  ",
                          "  " + emptyRow + "  ",
                          "  " + emptyRow + "  ",
                          "  " + emptyRow + "  ",
                          "  " + emptyRow,
                          "  ╚" + Repeated("═", 72) + "╝",
                      });
}

}  // namespace

void DrawStartScreen(Console& console) {
  console.ClearScreen();
  DrawLogoBlock(console);
  DrawCreditBox(console);
  DrawTitleBox(console);
  console.SetColours(31, 4);
  // Rows 18 and 20 fall among the box's empty rows, 17 to 22, so the box must already be there or
  // it would overwrite the notices. After the final scroll they stand on rows 17 and 19.
  CenterText(console, Cp437(" ATTENZIONE "), 18);
  console.SetColours(15, 4);
  CenterText(console, Cp437(" I files da gestire devono avere estensione .QDX "), 20);
  console.SetColours(10, 0);
  console.SetCursor(24, 2);
  // This line end on row 24 scrolls rows 1 to 24 up by one.
  console.PrintLine(Cp437("Premere un tasto per continuare..."));
}

void ShowStartScreen(Console& console) {
  DrawStartScreen(console);
  std::string key;
  WaitKey(console, key);
}
