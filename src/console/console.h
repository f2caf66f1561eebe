#pragma once
// The one 25 x 80 text screen and the keyboard. The Console applies every rule
// of the screen (line end, scrolling of rows 1 to 24, the line-fit rule, the
// pending column 81) and hands whole frames to its Terminal; it does no I/O itself.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/cell_marks.h"
#include "console/frame.h"
#include "console/terminal.h"

class Console {
 public:
  explicit Console(Terminal& terminal);

  void SelectTextMode();
  void ClearScreen();
  // Items left out keep their value. Out of range: FatalError kIllegalFunctionCall.
  void SetColours(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                  std::optional<int> border = std::nullopt);
  void SetCursor(std::optional<int> row, std::optional<int> column = std::nullopt);

  // Texts are code page 437 bytes.
  void PrintText(std::string_view text);
  void PrintLine(std::string_view text);
  void PrintNumber(float number, bool lineEnd);
  void PrintUsing(std::string_view pattern, double number, bool lineEnd);
  void LineEnd();

  // Present the screen, then ask the terminal; keys already waiting (a paste,
  // keys typed ahead) are taken first, and the screen only once they are all
  // taken, right before the program would wait.
  std::string PollKey();
  std::string ReadKey();

  // Paints as if `paint` ran now, but only once its cells are needed: when the
  // screen is presented or read, scrolls, or is printed on from where `paint`
  // would leave the cursor. A ClearScreen before that drops it unpainted, so a
  // page that keys already waiting move past costs nothing. `paint` may place
  // the cursor and print, but leaves the colours as they are. What it reads
  // must stay as it is until it runs: whoever changes that first calls
  // PaintDeferred.
  void DeferPainting(std::function<void(Console&)> paint);
  void PaintDeferred();

  // The blinking cursor mark, shown only while a keyboard line entry waits.
  void ShowCursorMark(bool visible);
  // Sends the screen to the terminal (done before a key read that may wait).
  void Present();

  // The screen and the cursor, with the deferred painting done.
  const Frame& frame();
  int row();
  int column();
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int border() const { return border_; }

 private:
  // A painting put off, and what it needs to run as if it had run at once.
  struct DeferredPainting {
    std::function<void(Console&)> paint;
    int foreground;
    int background;
    // The cursor was placed since, so it no longer depends on the painting.
    bool cursorPlacedSince = false;
    int row;  // where the cursor was when the painting was put off
    int column;
    // The cells printed since; what they held before is in cellsUnderPrints_.
    CellMarks cellsWrittenSince;
  };

  void PaintDeferredUnlessCursorPlaced();
  void PresentUnlessKeyWaiting();
  void WriteCharacters(std::string_view text);
  void KeepCellsUnderPrint(std::size_t first, std::size_t count);
  void MarkRowWritten(int row);
  void PrintFitted(std::string_view text);
  void ScrollRowsUp();
  std::uint8_t CurrentAttribute() const;

  Terminal& terminal_;
  Frame frame_;
  int row_ = 1;
  int column_ = 1;  // 1 to 81
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  bool cursorMarkVisible_ = false;
  std::optional<DeferredPainting> deferred_;
  // What each cell printed on since the painting was put off held before the
  // first print: kept here, not in the painting, so that putting off a page
  // copies no screen (a long list puts off one for every page).
  std::array<Cell, kScreenRows * kScreenColumns> cellsUnderPrints_{};
  // The rows written on since the screen was last cleared in attribute
  // clearedAttribute_ (bit r - 1 for row r): a clear in the same attribute
  // need only blank those again. A long list clears the screen for every
  // page and writes only its heading and menu on it.
  static constexpr std::uint32_t kAllRows = (std::uint32_t{1} << kScreenRows) - 1;
  std::uint32_t rowsWrittenSinceClear_ = kAllRows;
  std::uint8_t clearedAttribute_ = 0;
};
