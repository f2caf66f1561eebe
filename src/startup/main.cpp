// The program: without options the start-up dialogue on the real terminal.
// Every way out gives the terminal back; what the last screen said (the
// closing reminder) or the message of a fatal error stays on the normal
// screen. The options (check, drawing, analysis, help, version) never start the terminal.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "check/check_command.h"
#include "console/console.h"
#include "console/fatal_error.h"
#include "console/printable_text.h"
#include "draw/draw_command.h"
#include "draw/results_command.h"
#include "model/out_of_memory.h"
#include "solve/solve_command.h"
#include "startup/command_line.h"
#include "startup/edit_ending.h"
#include "startup/start_up.h"
#include "terminal/closing_text.h"
#include "terminal/curses_terminal.h"
#include "terminal/exit_signals.h"

namespace {

struct RunEnd {
  std::string closingText;  // printed on the normal screen
  RunRecord record;         // what the edit or the wizard did, told after the closing text
  std::string errorMessage;
  std::optional<int> endingSignal;
  std::string signalNote;  // e.g. where the edit's changes were put safe
};

// `fileName`: the file given on the command line, edited at once; empty for
// the start screen and the file list.
RunEnd Run(ExitSignals& signals, const std::string& fileName) {
  RunEnd end;
  try {
    CursesTerminal terminal(signals);
    Console console(terminal);
    if (fileName.empty()) {
      StartUp(console, end.record);
    } else {
      StartUpWithFile(console, fileName, end.record);
    }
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
  } catch (const std::bad_alloc&) {
    end.errorMessage = kOutOfMemory;
  } catch (const std::exception& error) {
    end.errorMessage = PrintableText(error.what());
  }
  return end;
}

// How a run that did not reach its end left the files: an edit left
// without saving (Ctrl-C, SIGQUIT), the parts of a new file written so far.
std::string InterruptedRunLine(const RunEnd& end) {
  const EditRecord& edit = end.record.edit;
  const bool userQuit = end.endingSignal && (*end.endingSignal == SIGINT || *end.endingSignal == SIGQUIT);
  if (!edit.fileName.empty() && !edit.saved && userQuit) return UnsavedLine(edit.fileName);
  const WizardRecord& wizard = end.record.wizard;
  return WizardLine(wizard.fileName, wizard.framePartWritten, wizard.loadCasesWritten);
}

// Below the closing reminder: the file written, then the check's findings.
std::string EndingText(RunRecord& record) {
  if (record.edit.saved) return SavedLine(record.edit.fileName) + EditEndingReport(record.edit);
  const WizardRecord& wizard = record.wizard;
  if (wizard.fileName.empty()) return {};
  return WizardLine(wizard.fileName, wizard.framePartWritten, wizard.loadCasesWritten) +
         FindingsAfterWrite(wizard.fileName);
}

// The full-screen editor, on the start screen or on the file `fileName`.
int RunEditor(const std::string& fileName) {
  try {
    RunEnd end;
    {
      ExitSignals signals;
      end = Run(signals, fileName);  // the terminal is given back when Run returns
    }  // from here on a signal has its default action
    if (end.endingSignal) {
      if (!end.signalNote.empty()) std::fprintf(stderr, "%s\n", end.signalNote.c_str());
      std::fputs(InterruptedRunLine(end).c_str(), stderr);
      ExitSignals::EndBy(*end.endingSignal);
    }
    if (!end.errorMessage.empty()) {
      std::fprintf(stderr, "%s\n", end.errorMessage.c_str());
      std::fputs(InterruptedRunLine(end).c_str(), stderr);
      return 1;
    }
    std::fputs(end.closingText.c_str(), stdout);
    std::fputs(EndingText(end.record).c_str(), stdout);
    return 0;
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", kOutOfMemory);
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", PrintableText(error.what()).c_str());
    return 1;
  }
}

}  // namespace

int RunCommandLine(int argc, char* argv[]) {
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
  return RunEditor(commandLine.files.empty() ? std::string() : commandLine.files.front());
}

// A failure to allocate (or any other exception) in --check or --draw gets a
// message of the program's own, never the bare end of an uncaught exception.
int main(int argc, char* argv[]) {
  try {
    return RunCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr, "qdxedit: %s\n", kOutOfMemory);
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "qdxedit: %s\n", PrintableText(error.what()).c_str());
  }
  return 2;
}
