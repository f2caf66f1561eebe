#pragma once
// The one 25 x 80 text screen and the keyboard. The Console applies every rule
// of the screen (line end, scrolling of rows 1 to 24, the line-fit rule, the
// pending column 81) and hands whole frames to its Terminal; it does no I/O itself.
#include <optional>
#include <string>
#include <string_view>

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

  // The blinking cursor mark, shown only while a keyboard line entry waits.
  void ShowCursorMark(bool visible);
  // Sends the screen to the terminal (done before a key read that may wait).
  void Present();

  const Frame& frame() const { return frame_; }
  int row() const { return row_; }
  int column() const { return column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int border() const { return border_; }

 private:
  void PresentUnlessKeyWaiting();
  void WriteCharacter(char character);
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
};
