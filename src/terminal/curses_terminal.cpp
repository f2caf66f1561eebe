#include "terminal/curses_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "console/fatal_error.h"
#include "terminal/character_moves.h"
#include "terminal/frame_changes.h"
#include "terminal/key_code_range.h"
#include "terminal/terminal_check.h"
// curses last: it defines macros with common names.
#include "terminal/colour_mapping.h"

namespace {

constexpr int kEscape = 27;
// A row's text is moved by the terminal when at least this many cells move,
// by a few columns at most: below that, sending the cells again costs less
// than the two cursor moves and the delete and insert.
constexpr int kMinimumMovedCells = 16;
constexpr int kWidestMove = 4;
constexpr int kShortEscDelayMs = 25;
constexpr int kMostEventsAtOnce = 256;
const char* const kSizeNotice = "Ingrandire il terminale ad almeno 80 x 25";

bool FitsScreen() { return LINES >= kScreenRows && COLS >= kScreenColumns; }

cchar_t CellOnScreen(const Cell& cell, Palette palette, const ScreenGlyphs& glyphs) {
  return CursesCellOf(cell, palette, glyphs[cell.character]);
}

// Every key string the terminal sends, as curses has them with the keypad on:
// the standard key codes, then the terminal's own extended keys after them.
// Each code asked costs a walk over all the key strings: only the codes that
// can be in use are asked.
std::vector<TerminalKey> TerminalKeys() {
  constexpr int kMostExtendedKeys = 1024;
  std::vector<TerminalKey> keys;
  const int highestCode = std::min(HighestKeyCode(), KEY_MAX + kMostExtendedKeys);
  for (int code = KEY_MIN; code <= highestCode; ++code) {
    for (int count = 0;; ++count) {
      char* bytes = keybound(code, count);
      if (bytes == nullptr) break;
      const char* name = keyname(code);
      keys.push_back({bytes, code, name != nullptr ? name : ""});
      std::free(bytes);
    }
  }
  return keys;
}

// A size given in LINES or COLUMNS, which stands over the terminal's own as
// it does when curses starts.
int SizeInEnvironment(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  const int value = text != nullptr ? std::atoi(text) : 0;
  return value > 0 ? value : otherwise;
}

// Tells curses the terminal's size after a resize.
void AdoptTerminalSize() {
  winsize size{};
  if (ioctl(fileno(stdout), TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  const int rows = SizeInEnvironment("LINES", size.ws_row);
  const int columns = SizeInEnvironment("COLUMNS", size.ws_col);
  if (is_term_resized(rows, columns)) resizeterm(rows, columns);
}

cchar_t BlankCell() {
  const wchar_t blank[2] = {L' ', L'\0'};
  cchar_t cell{};
  setcchar(&cell, blank, A_NORMAL, 0, nullptr);
  return cell;
}

}  // namespace

CursesTerminal::CursesTerminal(ExitSignals& signals) : signals_(signals) {
  if (const auto refusal = TerminalRefusal()) throw FatalError(*refusal);
  PreferUtf8Characters();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) throw FatalError("Terminale non utilizzabile (controllare TERM)");
  set_term(screen_);
  glyphs_ = GlyphsFor(LocaleEncodes);
  movesCharacters_ = TerminalMovesCharacters();
  signals_.WakeOnResize();
  // A lone Esc is the Esc key: do not wait long for the rest of a sequence.
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kShortEscDelayMs);
  cbreak();  // not raw: Ctrl-C still raises SIGINT, Ctrl-Z still suspends
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  // The keyboard is read here in blocks, not by curses a byte at a time.
  input_.emplace(TerminalKeys());
  escDelayMs_ = get_escdelay();
  // The program takes the keys already waiting before it draws (KeyWaiting),
  // so curses need not look at the input during a refresh: a refresh it cut
  // short would leave the screen behind what this terminal holds as shown.
  typeahead(-1);
  SetUpColours();
  tooSmall_ = !FitsScreen();
  if (tooSmall_) ShowSizeNotice();
}

CursesTerminal::~CursesTerminal() { Restore(); }

void CursesTerminal::Restore() {
  if (restored_ || screen_ == nullptr) return;
  restored_ = true;
  curs_set(1);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
}

void CursesTerminal::SetUpColours() {
  if (has_colors()) start_color();
  palette_ = PaletteFor(has_colors(), COLORS, COLOR_PAIRS);
  // No cell of the sixteen colours uses pair 0, which curses restores after
  // every frame: as the terminal's own colours that costs one short sequence.
  if (palette_ == Palette::kSixteen) use_default_colors();
  for (const ColourPair& pair : ColourPairs(palette_)) init_pair(pair.pair, pair.foreground, pair.background);
}

void CursesTerminal::Present(const Frame& frame) {
  latest_ = frame;
  if (!tooSmall_) Draw(frame);
}

void CursesTerminal::Draw(const Frame& frame) {
  if (shown_ && movesCharacters_) MoveShiftedText(*shown_, frame);
  const std::vector<CellRun> runs = ChangedRuns(shown_ ? &*shown_ : nullptr, frame);
  std::array<cchar_t, kScreenColumns> line{};
  for (const CellRun& run : runs) {
    for (int i = 0; i < run.length; ++i) line[i] = CellOnScreen(frame.at(run.row, run.column + i), palette_, glyphs_);
    // Writes the run without moving the cursor or wrapping, so the bottom
    // right cell is as safe as any other.
    mvadd_wchnstr(run.row - 1, run.column - 1, line.data(), run.length);
  }
  PlaceCursorMark(frame, !runs.empty());
  shown_ = frame;
}

// Text that a typed or an erased character shifted along its row is moved
// by the terminal, and curses is told what the row now shows, so that it
// sends only the cells the move opened and those that changed otherwise.
void CursesTerminal::MoveShiftedText(const Frame& shown, const Frame& next) {
  for (const RowShift& shift : RowShifts(shown, next, kMinimumMovedCells, kWidestMove)) {
    MoveCharacters(shift.row - 1, shift.closedAt() - 1, shift.openedFrom() - 1, shift.count());
    // The opened cells are blanks in the colours curses leaves after every frame.
    const std::array<Cell, kScreenColumns> moved = ShiftedRow(shown, shift, Cell{});
    std::array<cchar_t, kScreenColumns> line{};
    for (int column = 1; column <= kScreenColumns; ++column) {
      line[column - 1] = shift.opens(column) ? BlankCell() : CellOnScreen(moved[column - 1], palette_, glyphs_);
    }
    mvwadd_wchnstr(curscr, shift.row - 1, 0, line.data(), kScreenColumns);
  }
}

void CursesTerminal::PlaceCursorMark(const Frame& frame, bool cellsChanged) {
  const int visibility = frame.cursorMarkVisible ? 1 : 0;
  const bool moved = !shown_ || shown_->cursorRow != frame.cursorRow || shown_->cursorColumn != frame.cursorColumn;
  if (!cellsChanged && visibility == cursorVisibility_ && !(moved && visibility == 1)) return;
  // A hidden cursor stays wherever the last change left it: moving it back
  // to the frame's cursor would cost bytes for nothing.
  leaveok(stdscr, visibility == 0 ? TRUE : FALSE);
  if (visibility == 1) move(frame.cursorRow - 1, frame.cursorColumn - 1);
  if (visibility != cursorVisibility_) {
    curs_set(visibility);
    cursorVisibility_ = visibility;
  }
  refresh();
}

void CursesTerminal::ShowSizeNotice() {
  erase();
  const std::string notice(kSizeNotice);
  const int width = std::min(static_cast<int>(notice.size()), COLS);
  mvaddnstr(LINES / 2, std::max(0, (COLS - width) / 2), notice.c_str(), width);
  curs_set(0);
  cursorVisibility_ = 0;
  refresh();
}

void CursesTerminal::FollowResize() {
  tooSmall_ = !FitsScreen();
  if (tooSmall_) {
    ShowSizeNotice();
    return;
  }
  // The whole frame again, on a screen cleared of what the notice or a larger
  // window left.
  erase();
  clearok(curscr, TRUE);
  shown_.reset();
  cursorVisibility_ = -1;
  if (latest_) Draw(*latest_);
}

// The next event from the keyboard, without waiting, except for the Esc
// delay when the bytes read end inside what may still become a key string.
std::optional<InputEvent> CursesTerminal::NextEvent() {
  while (true) {
    if (auto event = input_->Next(false)) return event;
    if (ReadKeyboard(0)) continue;
    if (input_->empty()) return std::nullopt;
    if (ReadKeyboard(escDelayMs_)) continue;
    return input_->Next(true);
  }
}

// Reads as many bytes as the keyboard has sent, up to the room left, once
// some have arrived within `waitMs`.
bool CursesTerminal::ReadKeyboard(int waitMs) {
  const std::size_t room = input_->room();
  if (room == 0) return false;
  pollfd keyboard{STDIN_FILENO, POLLIN, 0};
  if (poll(&keyboard, 1, waitMs) <= 0 || (keyboard.revents & POLLIN) == 0) return false;
  std::array<char, KeyInput::kCapacity> bytes;
  const ssize_t count = read(STDIN_FILENO, bytes.data(), room);
  if (count <= 0) return false;  // a hang-up is told by the wait for input
  input_->Append(std::string_view(bytes.data(), static_cast<std::size_t>(count)));
  return true;
}

bool CursesTerminal::FollowedResize() {
  if (!ExitSignals::TakeResize()) return false;
  AdoptTerminalSize();
  FollowResize();
  return true;
}

// Whatever came with an Esc that curses could not make into a key.
std::vector<InputEvent> CursesTerminal::RestOfEscapeBurst() {
  std::vector<InputEvent> rest;
  while (!FollowedResize()) {
    auto event = NextEvent();
    if (!event) break;
    rest.push_back(*event);
  }
  return rest;
}

// At most a bounded number of events at a time: input that keeps coming as
// fast as it is read (a long paste, a stuck sender) must not keep the program
// reading, nor pile up in memory, before it acts on the first keys.
void CursesTerminal::ReadWaitingKeys() {
  for (int read = 0; read < kMostEventsAtOnce; ++read) {
    if (FollowedResize()) continue;
    auto event = NextEvent();
    if (!event) return;
    // One burst kept for every event: a paste or an Enter held down brings
    // thousands of keys, each a burst of its own.
    burst_.clear();
    burst_.push_back(std::move(*event));
    if (!burst_.front().isKeyCode && burst_.front().value == kEscape) {
      const std::vector<InputEvent> rest = RestOfEscapeBurst();
      burst_.insert(burst_.end(), rest.begin(), rest.end());
    }
    // Keys typed while the notice hides the frame are not acted on.
    if (tooSmall_) continue;
    DecodeKeys(burst_, waitingKeys_);
  }
}

bool CursesTerminal::KeyWaiting() {
  if (waitingKeys_.empty()) ReadWaitingKeys();
  return !waitingKeys_.empty();
}

std::string CursesTerminal::PollKey() {
  if (const auto number = signals_.TakeEndingSignal()) throw TerminalSignal(*number);
  if (waitingKeys_.empty()) ReadWaitingKeys();
  if (waitingKeys_.empty()) return {};
  std::string key = std::move(waitingKeys_.front());
  waitingKeys_.pop_front();
  return key;
}

std::string CursesTerminal::ReadKey() {
  while (true) {
    std::string key = PollKey();
    if (!key.empty()) return key;
    // Bytes left over by the bound on events at once are read without a wait.
    if (input_->empty()) WaitForInput();
  }
}

// Sleeps until the keyboard or the signal pipe has something.
void CursesTerminal::WaitForInput() {
  std::array<pollfd, 2> watched = {{{STDIN_FILENO, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}}};
  if (poll(watched.data(), watched.size(), -1) < 0) return;  // interrupted: look again
  // A terminal that has gone away never sends a key again.
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw TerminalSignal(SIGHUP);
}
