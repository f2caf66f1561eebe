// The program: the start-up dialogue on the real terminal. Every way out gives
// the terminal back; what the last screen said (the closing reminder) or the
// message of a fatal error stays on the normal screen.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/fatal_error.h"
#include "startup/start_up.h"
#include "terminal/closing_text.h"
#include "terminal/curses_terminal.h"
#include "terminal/exit_signals.h"

namespace {

struct RunEnd {
  std::string closingText;  // printed on the normal screen
  std::string errorMessage;
  std::optional<int> endingSignal;
};

RunEnd Run(ExitSignals& signals) {
  RunEnd end;
  try {
    CursesTerminal terminal(signals);
    Console console(terminal);
    StartUp(console);
    console.Present();
    const Palette palette = isatty(STDOUT_FILENO) ? terminal.palette() : Palette::kNone;
    terminal.Restore();
    end.closingText = ClosingText(console.frame(), palette);
  } catch (const TerminalSignal& signal) {
    end.endingSignal = signal.number();
  } catch (const FatalError& error) {
    end.errorMessage = error.what();
    if (!error.context().empty()) end.errorMessage += "\n" + error.context();
  } catch (const std::exception& error) {
    end.errorMessage = error.what();
  }
  return end;
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  try {
    ExitSignals signals;
    const RunEnd end = Run(signals);  // the terminal is given back when Run returns
    if (end.endingSignal) ExitSignals::EndBy(*end.endingSignal);
    if (!end.errorMessage.empty()) {
      std::fprintf(stderr, "%s\n", end.errorMessage.c_str());
      return 1;
    }
    std::fputs(end.closingText.c_str(), stdout);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
