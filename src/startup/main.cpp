// The program: without options the start-up dialogue on the real terminal.
// Every way out gives the terminal back; what the last screen said (the
// closing reminder) or the message of a fatal error stays on the normal
// screen. The options (check, drawing, analysis, help, version) never start the terminal.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "check/check_command.h"
#include "console/console.h"
#include "console/fatal_error.h"
#include "console/printable_text.h"
#include "draw/draw_command.h"
#include "draw/results_command.h"
#include "solve/solve_command.h"
#include "startup/command_line.h"
#include "startup/start_up.h"
#include "terminal/closing_text.h"
#include "terminal/curses_terminal.h"
#include "terminal/exit_signals.h"

namespace {

struct RunEnd {
  std::string closingText;  // printed on the normal screen
  std::string writtenFile;  // checked after the closing text
  std::string errorMessage;
  std::optional<int> endingSignal;
  std::string signalNote;  // e.g. where the edit's changes were put safe
};

RunEnd Run(ExitSignals& signals) {
  RunEnd end;
  try {
    CursesTerminal terminal(signals);
    Console console(terminal);
    end.writtenFile = StartUp(console);
    console.Present();
    const Palette palette = isatty(STDOUT_FILENO) ? terminal.palette() : Palette::kNone;
    terminal.Restore();
    end.closingText = ClosingText(console.frame(), palette);
  } catch (const TerminalSignal& signal) {
    end.endingSignal = signal.number();
    end.signalNote = PrintableText(signal.note());
  } catch (const FatalError& error) {
    // A message may quote a file name, which may hold anything.
    end.errorMessage = PrintableText(error.what());
    if (!error.context().empty()) end.errorMessage += "\n" + PrintableText(error.context());
  } catch (const std::exception& error) {
    end.errorMessage = PrintableText(error.what());
  }
  return end;
}

// The full-screen editor.
int RunEditor() {
  try {
    ExitSignals signals;
    const RunEnd end = Run(signals);  // the terminal is given back when Run returns
    if (end.endingSignal) {
      if (!end.signalNote.empty()) std::fprintf(stderr, "%s\n", end.signalNote.c_str());
      ExitSignals::EndBy(*end.endingSignal);
    }
    if (!end.errorMessage.empty()) {
      std::fprintf(stderr, "%s\n", end.errorMessage.c_str());
      return 1;
    }
    std::fputs(end.closingText.c_str(), stdout);
    // The findings of the file just written stand below the closing reminder.
    if (!end.writtenFile.empty()) std::fputs(FindingsAfterWrite(end.writtenFile).c_str(), stdout);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", PrintableText(error.what()).c_str());
    return 1;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  ExitSignals::IgnoreFileSizeLimitSignal();
  const CommandLineResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    // The refusal quotes the argument, which may hold anything.
    std::fprintf(stderr, "qdxedit: %s\n%s", PrintableText(parsed.error).c_str(), UsageLine().c_str());
    return 2;
  }
  const CommandLine& commandLine = parsed.commandLine;
  switch (commandLine.mode) {
    case RunMode::help:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case RunMode::version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case RunMode::check:
      return RunFrameCheck(commandLine.files);
    case RunMode::draw:
      if (commandLine.results) return RunResultsDrawing(commandLine.files.front(), commandLine.loadCase, commandLine.output);
      return RunFrameDrawing(commandLine.files.front(), commandLine.loadCase, commandLine.output);
    case RunMode::solve:
      return RunFrameSolve({commandLine.files.front(),
                            commandLine.loadCaseGiven ? std::optional<int>(commandLine.loadCase) : std::nullopt,
                            commandLine.csv, commandLine.poisson, commandLine.output});
    case RunMode::editor:
      break;
  }
  return RunEditor();
}
