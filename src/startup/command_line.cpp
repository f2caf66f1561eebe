/*
 * Turns argv into a CommandLine or into one Italian error message, and supplies the usage, help
 * and version texts. Parsing has two phases: a getopt_long loop that records the options and
 * checks each value by itself, then tests on how options, mode and files fit together, which must
 * wait because options may come in any order. The first fault found ends the parsing, and a
 * refused result carries a default CommandLine that is not meant for use. The scan uses getopt's
 * global state, so two parses must not overlap.
 */
#include "startup/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef QDX_VERSION
// Used only when the build defines no version of its own.
#define QDX_VERSION "0.0.0"
#endif

namespace {

// Starting at 256 keeps the long options clear of every character getopt_long can return, such as
// 'o', 'h', ':' and '?'.
enum OptionCode { kCheck = 256, kDraw, kCase, kHelp, kVersion, kSolve, kCsv, kPoisson, kResults };

// --output returns 'o' like the short option, so both share one case in the switch. getopt_long
// finds the end of the table by the entry of zeros.
constexpr option kOptions[] = {
    {"check", no_argument, nullptr, kCheck},
    {"draw", no_argument, nullptr, kDraw},
    {"solve", no_argument, nullptr, kSolve},
    {"results", no_argument, nullptr, kResults},
    {"csv", no_argument, nullptr, kCsv},
    {"poisson", required_argument, nullptr, kPoisson},
    {"case", required_argument, nullptr, kCase},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// A whole number of 0 or more, written in decimal digits only.
bool ParseCaseNumber(const char* text, int& number) {
  // strtol would skip leading blanks and take a sign; asking for a digit first refuses "", " 3",
  // "+3" and "-1".
  if (text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // Stops "3x" at the x. A long may be wider than an int, so a value can pass strtol and still not
  // fit.
  if (errno != 0 || *end != '\0' || value > INT_MAX) return false;
  number = static_cast<int>(value);
  return true;
}

// Poisson's ratio: a decimal number above -1 and below 0.5.
bool ParsePoisson(const char* text, double& ratio) {
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, ratio);
  // The whole text must be used up, so "0.2x" is refused. Both bounds are excluded, and "nan",
  // which from_chars can read, fails the comparisons. The ratio may have been overwritten even
  // when the answer is false.
  return error == std::errc() && stop == end && ratio > -1 && ratio < 0.5;
}

CommandLineResult Refused(std::string error) { return {CommandLine{}, std::move(error)}; }

// Starts from a fresh CommandLine, so options read before --help or --version have no effect.
CommandLineResult OnlyMode(RunMode mode) {
  CommandLine commandLine;
  commandLine.mode = mode;
  return {commandLine, {}};
}

// Only one way of use at a time.
bool SetMode(CommandLine& commandLine, RunMode mode) {
  // The editor is the default and here means that no mode was chosen yet. Repeating the same mode
  // is accepted; a second, different one is not.
  if (commandLine.mode != RunMode::editor && commandLine.mode != mode) return false;
  commandLine.mode = mode;
  return true;
}

bool ExistingFile(const std::string& fileName) {
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as not
  // existing.
  return std::filesystem::exists(fileName, error);
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, char* const argv[]) {
  CommandLine commandLine;
  bool caseGiven = false;
  bool outputGiven = false;
  bool solveOnly = false;  // --csv, --poisson
  optind = 0;  // a full new scan (GNU), also when parsing more than once
  opterr = 0;  // the messages are the program's own, in Italian
  for (;;) {
    // The leading colon in the option string makes a missing value come back as ':' instead of
    // '?', which gives it a message of its own.
    const int code = getopt_long(argc, argv, ":o:h", kOptions, nullptr);
    if (code == -1) break;
    switch (code) {
      case kCheck:
        if (!SetMode(commandLine, RunMode::check)) return Refused("--check e --draw non vanno insieme");
        break;
      case kDraw:
        if (!SetMode(commandLine, RunMode::draw)) return Refused("--check e --draw non vanno insieme");
        break;
      case kSolve:
        if (!SetMode(commandLine, RunMode::solve)) return Refused("--solve non va con --check o --draw");
        break;
      case kResults:
        commandLine.results = true;
        break;
      case kCsv:
        commandLine.csv = true;
        solveOnly = true;
        break;
      case kPoisson:
        if (!ParsePoisson(optarg, commandLine.poisson)) {
          return Refused(std::string("coefficiente di Poisson non valido (tra -1 e 0.5): ") + optarg);
        }
        solveOnly = true;
        break;
      case kCase:
        if (!ParseCaseNumber(optarg, commandLine.loadCase)) {
          return Refused(std::string("numero di schema di carico non valido: ") + optarg);
        }
        caseGiven = true;
        break;
      case 'o':
        commandLine.output = optarg;
        outputGiven = true;
        break;
      case 'h':
      case kHelp:
        // Returns at once, before the tests on combinations: "--help --bogus" shows the help,
        // while "--bogus --help" is refused at the first option.
        return OnlyMode(RunMode::help);
      case kVersion:
        return OnlyMode(RunMode::version);
      case ':':
        // A value can be missing only at the end of the arguments, so the option itself is the
        // last one scanned.
        return Refused("manca il valore dell'opzione " + std::string(argv[optind - 1]));
      default:
        return Refused("opzione sconosciuta: " + std::string(argv[optind - 1]));
    }
  }
  // GNU getopt_long moves the other arguments behind the options, so what is left from optind on
  // are the files, and "FILE.QDX --solve" works as well.
  for (int i = optind; i < argc; ++i) commandLine.files.emplace_back(argv[i]);

  // The number starts at 1, so 0 here means that --case 0 was given. Only --draw without --results
  // takes it.
  if (commandLine.mode == RunMode::solve && commandLine.loadCase == 0) return Refused("--solve vuole --case da 1 in su");
  // Tells an explicit --case 1 from the default 1, which the number alone cannot do.
  commandLine.loadCaseGiven = caseGiven;
  if (commandLine.results && commandLine.mode != RunMode::draw) return Refused("--results vale solo con --draw");
  if (commandLine.results && commandLine.loadCase == 0) return Refused("--draw --results vuole --case da 1 in su");
  // One flag stands for both options, so the message names both whichever was given.
  if (solveOnly && commandLine.mode != RunMode::solve) return Refused("--csv e --poisson valgono solo con --solve");
  if ((caseGiven || outputGiven) && commandLine.mode != RunMode::draw && commandLine.mode != RunMode::solve) {
    return Refused("--case e -o valgono solo con --draw e --solve");
  }
  switch (commandLine.mode) {
    case RunMode::editor:
      if (commandLine.files.size() > 1) return Refused("l'editor apre un solo file: " + commandLine.files[1]);
      // Only the editor's file is looked up here; for the other modes just the number of files is
      // tested.
      if (!commandLine.files.empty() && !ExistingFile(commandLine.files.front())) {
        return Refused("file non trovato: " + commandLine.files.front());
      }
      break;
    case RunMode::check:
      if (commandLine.files.empty()) return Refused("--check vuole almeno un file .QDX");
      break;
    case RunMode::draw:
      if (commandLine.files.size() != 1) return Refused("--draw vuole un solo file .QDX");
      break;
    case RunMode::solve:
      if (commandLine.files.size() != 1) return Refused("--solve vuole un solo file .QDX");
      break;
    case RunMode::help:
    case RunMode::version:
      break;
  }
  return {commandLine, {}};
}

std::string UsageLine() {
  return "Uso: qdxedit [FILE.QDX | --check FILE.QDX... | --draw FILE.QDX [--case N] [--results] [-o OUT.svg] |\n"
         "              --solve FILE.QDX [--case N] [--csv] [--poisson NU] [-o OUT] | -h | --help | --version]\n";
}

// Plain text, not derived from kOptions: a new or changed option must be entered here and in
// UsageLine by hand. The defaults it quotes, 1 for the drawn case and 0.2 for Poisson's ratio,
// repeat the initial values in CommandLine.
std::string HelpText() {
  return "Uso: qdxedit [OPZIONE]... [FILE.QDX]\n"
         "Prepara i file di dati (.QDX) del calcolo di telai piani.\n"
         "\n"
         "Senza argomenti apre l'editor a pieno schermo (80 x 25) sui file .QDX\n"
         "della cartella corrente; con un FILE.QDX apre subito la modifica di quel file.\n"
         "\n"
         "  --check FILE.QDX...   controlla i telai e segnala errori e avvisi,\n"
         "                        una riga per ciascuno: FILE:RIGA: livello: messaggio\n"
         "  --draw FILE.QDX       disegna il telaio come immagine SVG\n"
         "      --case N          con --draw: i carichi dello schema N (0: nessuno; 1 se manca)\n"
         "      --results         con --draw: i risultati dello schema N (reazioni, deformata,\n"
         "                        momento, taglio, sforzo normale), dopo la verifica\n"
         "  -o, --output OUT.svg  con --draw: il file da scrivere (- o assente: l'uscita standard)\n"
         "  --solve FILE.QDX      analisi lineare di anteprima: spostamenti, reazioni e\n"
         "                        sollecitazioni di ogni schema di carico (--case N: solo lo N)\n"
         "      --csv             con --solve: una tabella CSV invece del rapporto di testo\n"
         "      --poisson NU      con --solve: il coefficiente di Poisson per G (0.2 se manca)\n"
         "  -o, --output OUT      con --solve: il file del rapporto (- o assente: l'uscita standard)\n"
         "  -h, --help            mostra questo aiuto ed esce\n"
         "  --version             mostra la versione ed esce\n"
         "\n"
         "Stato di uscita: 0 tutto bene; 1 errori nei telai controllati o errore\n"
         "dell'editor; 2 opzioni errate o file illeggibile.\n"
         "\n"
         "Esempio: qdxedit --solve PORTAL.QDX --case 1 | less\n";
}

std::string VersionText() { return std::string("qdxedit ") + QDX_VERSION + "\n"; }
