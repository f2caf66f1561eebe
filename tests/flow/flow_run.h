#pragma once
// One run of the flow harness: a private directory seeded with the example
// frames and a few odd ones, in which the whole program is started one or more
// times on the scripted terminal. After every start the directory is checked:
// only the chosen file may change, a new file may only come from the wizard,
// and every file the program wrote reads back and saves again the same.
#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <sys/stat.h>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/scripted_terminal.h"
#include "console/terminal_signal.h"
#include "flow_files.h"
#include "flow_key_generator.h"
#include "startup/start_up.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

struct FlowFailure {
  std::string kind;    // what went wrong, the same for the same fault
  std::string detail;  // which file, which line, which message
};

// How one start of the program ended.
enum class RunEnd { closed, keysRanOut, fatalError, signalled };

// The seeded files the edit must refuse, each with the message that ends the
// run: damaged bytes name their line, a read-only file is refused before the
// first screen. No other file may end a run with a message.
inline const std::map<std::string, std::string>& SeededRefusals() {
  static const std::map<std::string, std::string> refusals{
      {"NULLI.QDX", "NULLI.QDX:26: errore: la riga 26 contiene un carattere di controllo, che un file di dati non ha"},
      {"MISTO.QDX", "MISTO.QDX:6: errore: la riga 6 finisce in un altro modo delle precedenti (CR LF o solo LF)"},
      {"SOLA.QDX", "Il file SOLA.QDX non può essere modificato (è di sola lettura): il file non è stato cambiato"},
  };
  return refusals;
}

// Whether `message` is the one with which the program refuses `chosen`, the
// file given to the edit (none: the wizard, which refuses nothing).
inline bool IsExpectedFatalMessage(const std::string& message, const std::optional<std::string>& chosen) {
  if (!chosen) return false;
  const auto refusal = SeededRefusals().find(*chosen);
  return refusal != SeededRefusals().end() && message == refusal->second;
}

// Names of files that only a failed save, a rescue or a save killed half-way
// leaves: none may appear in a run where every save succeeds.
inline std::optional<std::string> KindOfLeftover(const std::string& name) {
  if (name.find(".QDX.save") != std::string::npos || name.find(".qdx.save") != std::string::npos) {
    return "a rescue copy was written";
  }
  if (name.size() > 4 && name.substr(name.size() - 4) == ".bak") return "a backup copy was left behind";
  if (name.find(".qdxedit-") != std::string::npos) return "a temporary file was left behind";
  return std::nullopt;
}

// Names that are one file: a symbolic link and its target, two hard links.
// An edit of one changes the other, and the links stay links.
struct LinkedNames {
  const char* link;
  const char* target;
  bool symbolic;
};
inline constexpr LinkedNames kLinkedNames[] = {{"LEGAME.QDX", "WIZARD.QDX", true}, {"GEMELLO.QDX", "BIG.QDX", false}};

inline bool AreLinked(const std::string& one, const std::string& other) {
  for (const LinkedNames& names : kLinkedNames) {
    if ((one == names.link && other == names.target) || (one == names.target && other == names.link)) return true;
  }
  return false;
}

struct FlowFigures {
  long starts = 0;
  long keys = 0;
  long editsSaved = 0;
  long wizardFilesWritten = 0;
  long wizardFilesUnfinished = 0;
  long fatalEnds = 0;
  long keysRanOut = 0;
  long unchangedEdits = 0;
  long cutFilesFinished = 0;  // saved edits of files cut inside their load cases
  long signalEnds = 0;
  long rescueCopies = 0;      // written at a hang-up or SIGTERM after a change, and checked
};

// Whether `keys` are those of an edit that changes nothing: any key for the
// start screen, an entry number and Enter, T or S and Enter, then Enter only.
inline bool IsUnchangedEdit(const KeyList& keys) {
  std::size_t at = 1;
  const auto isDigit = [&](std::size_t i) { return i < keys.size() && keys[i].size() == 1 && std::isdigit(static_cast<unsigned char>(keys[i][0])); };
  const std::size_t digitsFrom = at;
  while (isDigit(at)) ++at;
  if (at == digitsFrom || at >= keys.size() || keys[at] != "\r") return false;
  ++at;
  if (at + 1 >= keys.size() || std::string("TtSs").find(keys[at]) == std::string::npos || keys[at].size() != 1 ||
      keys[at + 1] != "\r") {
    return false;
  }
  return std::all_of(keys.begin() + static_cast<std::ptrdiff_t>(at + 2), keys.end(), [](const std::string& key) { return key == "\r"; });
}

class FlowRun {
 public:
  FlowRun() {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QDX_SOURCE_DIR) + "/examples")) {
      if (HasDataFileExtension(entry.path().filename().string())) {
        std::filesystem::copy_file(entry.path(), directory_.path() / entry.path().filename());
      }
    }
    for (const auto& [name, bytes] : OddFrames()) {
      WriteFileBytes(directory_.path() / name, bytes);
    }
    WriteFileBytes(directory_.path() / "SOLA.QDX", ReadFileBytes(directory_.path() / "piccolo.qdx"));
    std::filesystem::permissions(directory_.path() / "SOLA.QDX", std::filesystem::perms(0444));
    for (const LinkedNames& names : kLinkedNames) {
      if (names.symbolic) {
        std::filesystem::create_symlink(names.target, directory_.path() / names.link);
      } else {
        std::filesystem::create_hard_link(directory_.path() / names.target, directory_.path() / names.link);
      }
    }
    // Entries named like data files that are none: never listed, never opened
    // (opening the FIFO would block), never replaced by the wizard.
    std::filesystem::create_directory(directory_.path() / "CARTELLA.QDX");
    if (mkfifo((directory_.path() / "TUBO.QDX").c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  }

  int ListedEntries() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
      count += entry.is_regular_file() && HasDataFileExtension(entry.path().filename().string()) ? 1 : 0;
    }
    return std::min(count, 38);
  }

  // Starts the whole program once on `terminal`; the first fault found, if any.
  // `unchangedEdit`: the keys are those of IsUnchangedEdit.
  std::optional<FlowFailure> Start(ScriptedTerminal& terminal, FlowFigures& figures, bool unchangedEdit) {
    unchangedEdit_ = unchangedEdit;
    const DirectoryFiles before = FilesOf(directory_.path());
    chosen_.reset();
    wizardRan_ = false;
    Console console(terminal);
    std::optional<FlowFailure> failure = RunProgram(console, terminal);
    ++figures.starts;
    figures.keys += static_cast<long>(terminal.keysRead());
    if (end_ == RunEnd::keysRanOut) ++figures.keysRanOut;
    if (end_ == RunEnd::fatalError) ++figures.fatalEnds;
    if (end_ == RunEnd::signalled) ++figures.signalEnds;
    if (!failure && end_ == RunEnd::closed && !ScreenShows(console.frame(), "CONTROLLARE CON UN EDITOR IL FILE CREATO")) {
      failure = FlowFailure{"no closing reminder", ScreenDump(console.frame())};
    }
    if (failure) return failure;
    return CheckDirectory(before, FilesOf(directory_.path()), figures);
  }

  const std::filesystem::path& path() const { return directory_.path(); }

 private:
  std::optional<FlowFailure> RunProgram(Console& console, const ScriptedTerminal& terminal) {
    StartUpActions actions = DefaultStartUpActions(writtenFile_);
    actions.newFile = [this, wizard = actions.newFile](Console& c) {
      wizardRan_ = true;
      wizard(c);
    };
    std::size_t keysBeforeTheEdit = 0;
    actions.editFile = [&, edit = actions.editFile](Console& c, const std::string& name) {
      chosen_ = name;
      keysBeforeTheEdit = terminal.keysRead();
      edit(c, name);
    };
    end_ = RunEnd::closed;
    signalNote_.clear();
    try {
      StartUp(console, actions);
    } catch (const ScriptExhausted&) {
      end_ = RunEnd::keysRanOut;
    } catch (const TerminalSignal& signal) {
      end_ = RunEnd::signalled;
      signalNumber_ = signal.number();
      signalNote_ = signal.note();
    } catch (const FatalError& error) {
      end_ = RunEnd::fatalError;
      if (!IsExpectedFatalMessage(error.what(), chosen_)) {
        return FlowFailure{std::string("unexpected message: ") + error.what(), error.context()};
      }
      // A file is refused when it is opened, before anything is typed for it.
      if (terminal.keysRead() != keysBeforeTheEdit) return FlowFailure{"a file refused after keys were typed for it", *chosen_};
    } catch (const std::exception& error) {
      return FlowFailure{std::string("exception ") + typeid(error).name() + ": " + error.what(), ""};
    } catch (...) {
      return FlowFailure{"an exception of an unknown type", ""};
    }
    return std::nullopt;
  }

  std::optional<FlowFailure> CheckDirectory(const DirectoryFiles& before, const DirectoryFiles& after,
                                            FlowFigures& figures) {
    for (const auto& [name, bytes] : before) {
      if (!after.count(name)) return FlowFailure{"a file disappeared", name};
      const bool chosen = chosen_ && (name == *chosen_ || AreLinked(name, *chosen_));
      if (after.at(name) != bytes && !chosen) return FlowFailure{"a file that was not chosen changed", name};
    }
    if (auto failure = CheckLinks()) return failure;
    const std::optional<std::string> rescue = RescueNamed();
    if (auto failure = CheckSignalNote(rescue)) return failure;
    std::vector<std::string> created;
    for (const auto& [name, bytes] : after) {
      if (before.count(name)) continue;
      if (name == rescue) {
        if (auto failure = CheckRescueCopy(name, before.at(*chosen_), figures)) return failure;
        continue;
      }
      if (const std::optional<std::string> leftover = KindOfLeftover(name)) return FlowFailure{*leftover, name};
      created.push_back(name);
    }
    if (chosen_ && !(before.count(*chosen_) && after.count(*chosen_))) {
      return FlowFailure{"the edit was given a name that is not in the directory", *chosen_};
    }
    if (chosen_) {
      if (auto failure = CheckEditedFile(before.at(*chosen_) != after.at(*chosen_), figures)) return failure;
      if (end_ == RunEnd::closed && IsCutInsideItsLoadCases(before.at(*chosen_))) ++figures.cutFilesFinished;
      if (auto failure = CheckUnchangedEdit(before.at(*chosen_), figures)) return failure;
    }
    return CheckCreatedFiles(created, figures);
  }

  // The chosen file after an edit: saved when the edit ended, and then it
  // must read back and save again byte for byte; untouched otherwise.
  std::optional<FlowFailure> CheckEditedFile(bool changed, FlowFigures& figures) {
    if (end_ != RunEnd::closed) {
      if (changed) return FlowFailure{"an edit that did not end changed its file", *chosen_};
      return std::nullopt;
    }
    ++figures.editsSaved;
    const RoundTripOutcome outcome = CheckRoundTrip(directory_.path() / *chosen_, WrittenBy::edit);
    if (!outcome.readBack) return FlowFailure{"a saved file does not read back", *chosen_ + ": " + outcome.readError};
    if (outcome.fault) return FlowFailure{"a saved file " + outcome.fault->substr(0, outcome.fault->find(": ")), *chosen_ + ": " + *outcome.fault};
    return std::nullopt;
  }

  // An edit in which every key after the scope was Enter changes nothing: the
  // file read before and the file saved hold the same frame.
  std::optional<FlowFailure> CheckUnchangedEdit(const std::string& before, FlowFigures& figures) {
    if (end_ != RunEnd::closed || !unchangedEdit_) return std::nullopt;
    // A file cut inside its load cases is edited without the last, cut one.
    FrameModel read;
    try {
      read = ParseInputDataFileLeniently(before, *chosen_).model;
    } catch (const FatalError&) {
      return FlowFailure{"an edit that ended opened a file the reader refuses", *chosen_};
    }
    ++figures.unchangedEdits;
    if (!(ReadInputDataFile((directory_.path() / *chosen_).string()) == read)) {
      return FlowFailure{"an edit with nothing changed changed the frame", *chosen_};
    }
    return std::nullopt;
  }

  // New files come only from the wizard, one at most, never hidden nor named
  // with the extension twice; one that it finished reads back, one it was
  // stopped in is opened by the edit.
  std::optional<FlowFailure> CheckCreatedFiles(const std::vector<std::string>& created, FlowFigures& figures) {
    if (!wizardRan_ && !created.empty()) return FlowFailure{"a new file without the wizard", created.front()};
    if (created.size() > 1) return FlowFailure{"more than one new file", created[0] + ", " + created[1]};
    if (created.empty()) {
      if (wizardRan_ && end_ == RunEnd::closed) return FlowFailure{"the wizard ended without a file", ""};
      return std::nullopt;
    }
    const std::string& name = created.front();
    if (!HasDataFileExtension(name) || !std::filesystem::is_regular_file(directory_.path() / name)) return FlowFailure{"a new file that is not an input data file", name};
    if (name.front() == '.') return FlowFailure{"a new file whose name begins with a full stop", name};
    if (name.size() >= 8 && HasDataFileExtension(name.substr(0, name.size() - 4))) {
      return FlowFailure{"a new file named with the extension twice", name};
    }
    // A wizard stopped by the keys leaves a file that the edit must open.
    const bool finished = end_ == RunEnd::closed;
    const RoundTripOutcome outcome = finished ? CheckRoundTrip(directory_.path() / name, WrittenBy::wizard)
                                              : CheckUnfinishedRoundTrip(directory_.path() / name);
    if (!outcome.readBack) {
      return FlowFailure{finished ? "a finished wizard file does not read back" : "an unfinished wizard file is refused",
                         name + ": " + outcome.readError};
    }
    ++(finished ? figures.wizardFilesWritten : figures.wizardFilesUnfinished);
    if (outcome.fault) return FlowFailure{"a wizard file " + outcome.fault->substr(0, outcome.fault->find(": ")), name + ": " + *outcome.fault};
    return std::nullopt;
  }

  // The rescue copy that the note of an ending signal names, if any.
  std::optional<std::string> RescueNamed() const {
    static const std::string kRescued = "Le modifiche sono state salvate nel file di riserva ";
    if (signalNote_.rfind(kRescued, 0) != 0) return std::nullopt;
    return std::filesystem::path(signalNote_.substr(kRescued.size())).filename().string();
  }

  // A hang-up or SIGTERM in an edit says where the changes are, or that there
  // were none; SIGINT and a signal anywhere else end the run without a word.
  std::optional<FlowFailure> CheckSignalNote(const std::optional<std::string>& rescue) const {
    if (end_ != RunEnd::signalled) return std::nullopt;
    const bool rescuing = chosen_ && (signalNumber_ == SIGHUP || signalNumber_ == SIGTERM);
    if (!rescuing) {
      if (!signalNote_.empty()) return FlowFailure{"a signal that rescues nothing left a note", signalNote_};
      return std::nullopt;
    }
    if (rescue) {
      if (*rescue != *chosen_ + ".save") return FlowFailure{"a rescue copy named otherwise than the file", *rescue};
      return std::nullopt;
    }
    // An edit that changed nothing ends without a copy, and may say so.
    if (!signalNote_.empty() && signalNote_ != "Nessun dato era stato cambiato: nessuna modifica è andata persa") {
      return FlowFailure{"a hang-up in an edit with an odd note", signalNote_};
    }
    return std::nullopt;
  }

  // The rescue copy holds a changed frame that the edit opens and that writes
  // back the same bytes; it is then put away, as its user would.
  std::optional<FlowFailure> CheckRescueCopy(const std::string& name, const std::string& asRead, FlowFigures& figures) {
    const std::filesystem::path path = directory_.path() / name;
    const std::string bytes = ReadFileBytes(path);
    std::filesystem::remove(path);
    ++figures.rescueCopies;
    try {
      const FrameModel rescued = ParseInputDataFileLeniently(bytes, name).model;
      if (InputDataFileBytes(rescued) != bytes) return FlowFailure{"a rescue copy does not write back the same", name};
      if (rescued == ParseInputDataFileLeniently(asRead, *chosen_).model) {
        return FlowFailure{"a rescue copy of an edit that changed nothing", name + ":\n" + bytes};
      }
    } catch (const FatalError& error) {
      return FlowFailure{"a rescue copy does not read back", name + ": " + error.what()};
    }
    return std::nullopt;
  }

  bool IsCutInsideItsLoadCases(const std::string& bytes) const {
    try {
      return ParseInputDataFileLeniently(bytes, *chosen_).loadCaseEnd != LoadCaseEnd::complete;
    } catch (const FatalError&) {
      return false;
    }
  }

  // The links are still links to the same file, and the read-only file is
  // still read-only: a save never replaces a link or a permission.
  std::optional<FlowFailure> CheckLinks() const {
    namespace fs = std::filesystem;
    const fs::path& here = directory_.path();
    for (const LinkedNames& names : kLinkedNames) {
      const fs::path link = here / names.link;
      const fs::path target = here / names.target;
      if (names.symbolic && !(fs::is_symlink(link) && fs::read_symlink(link) == names.target)) {
        return FlowFailure{"a symbolic link was replaced", names.link};
      }
      if (!fs::equivalent(link, target)) return FlowFailure{"a link was split", names.link};
    }
    if ((fs::status(here / "SOLA.QDX").permissions() & fs::perms::all) != fs::perms(0444)) {
      return FlowFailure{"a read-only file changed its permissions", "SOLA.QDX"};
    }
    return std::nullopt;
  }

  ScopedTempDir directory_;
  std::optional<std::string> chosen_;
  bool wizardRan_ = false;
  std::string writtenFile_;  // what the program says it wrote (not looked at: the directory tells)
  bool unchangedEdit_ = false;
  RunEnd end_ = RunEnd::closed;
  int signalNumber_ = 0;
  std::string signalNote_;  // what an ending signal says about the edit
};
