#pragma once
// The program's options. Without any it is the full-screen editor; the other
// ways of use never start the terminal.
#include <string>
#include <vector>

enum class RunMode { editor, check, draw, solve, help, version };

struct CommandLine {
  RunMode mode = RunMode::editor;
  std::vector<std::string> files;  // --check: one or more; --draw: exactly one; the editor: none or one
  int loadCase = 1;                // --draw --case N; 0 draws no loads
  std::string output = "-";        // --draw -o OUT.svg; "-" is standard output
  // --solve: --case N given (else every case), --csv, --poisson NU; -o OUT as for --draw.
  bool loadCaseGiven = false;
  bool results = false;  // --draw --results: the analysis's results of case N
  bool csv = false;
  double poisson = 0.2;
};

struct CommandLineResult {
  CommandLine commandLine;
  std::string error;  // not empty: the options were refused (exit status 2)
};

// Parses argv with getopt_long. Never prints; a refusal is given as its error.
// The one file the editor may be given must exist.
CommandLineResult ParseCommandLine(int argc, char* const argv[]);

// One line that says how the program is called (after a refused option).
std::string UsageLine();
// The whole text of --help, in Italian, ending with a line feed.
std::string HelpText();
// The text of --version: "qdxedit X.Y.Z" and a line feed.
std::string VersionText();
