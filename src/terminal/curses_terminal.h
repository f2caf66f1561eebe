#pragma once
// The real terminal, on ncursesw: shows the Console's frames (only the cells
// that changed), decodes the keyboard into key texts, follows resizes, and
// gives the terminal back as it found it.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "terminal/palette.h"
#include "terminal/exit_signals.h"
#include "terminal/key_decoding.h"
#include "terminal/key_input.h"
#include "terminal/screen_characters.h"

struct screen;  // the curses SCREEN

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal. Throws FatalError when there is none to use.
  explicit CursesTerminal(ExitSignals& signals);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const Frame& frame) override;
  // Both throw TerminalSignal when an ending signal arrived.
  std::string ReadKey() override;
  std::string PollKey() override;
  // Reads what the keyboard has sent already, without waiting.
  bool KeyWaiting() override;

  // Leaves the full screen and shows the cursor again; safe to call twice.
  void Restore();
  Palette palette() const { return palette_; }

 private:
  void SetUpColours();
  void ReadWaitingKeys();
  std::optional<InputEvent> NextEvent();
  bool ReadKeyboard(int waitMs);
  bool FollowedResize();
  std::vector<InputEvent> RestOfEscapeBurst();
  void WaitForInput();
  void FollowResize();
  void ShowSizeNotice();
  void Draw(const Frame& frame);
  void MoveShiftedText(const Frame& shown, const Frame& next);
  void PlaceCursorMark(const Frame& frame, bool cellsChanged);

  ExitSignals& signals_;
  screen* screen_ = nullptr;
  bool restored_ = false;
  Palette palette_ = Palette::kNone;
  ScreenGlyphs glyphs_{};
  bool movesCharacters_ = false;  // the terminal deletes and inserts characters
  std::optional<Frame> shown_;   // what the terminal shows now
  std::optional<Frame> latest_;  // the last frame presented, for redraws
  bool tooSmall_ = false;
  int cursorVisibility_ = -1;
  std::optional<KeyInput> input_;  // the keyboard's bytes read and not yet used
  int escDelayMs_ = 0;
  std::vector<InputEvent> burst_;  // the events read together, while their keys are decoded
  std::deque<std::string> waitingKeys_;
};
