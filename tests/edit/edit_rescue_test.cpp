// What the edit run keeps safe beyond its own save: a file the user may not
// write is refused before the first screen; a hang-up or SIGTERM after a change
// leaves the edit in a rescue copy, Ctrl-C and SIGQUIT leave nothing; a file
// changed on disk during the edit is left alone and the edit goes to the copy.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/scripted_terminal.h"
#include "console/terminal_signal.h"
#include "edit/edit_existing_file.h"
#include "model/input_data_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Two load cases, no crossbeam.
const std::string kFile = ReadFileBytes(std::string(QDX_SOURCE_DIR) + "/examples/PORTAL.QDX");
const std::string kFileName = "PORTALE.QDX";

// Scope T, then an X typed in front of the heading: the frame is changed.
const std::string kChangeTheHeading = "T\rX\r";
// Enter at the node, crossbeam, elastic modulus, section and member screens,
// both lists of both load cases and the load-case menu.
const std::string kEnterToTheSave = "\r\r\r\r\r\r\r\r\r\r";

// The scripted keys; before each key `beforeKey` may act on the world, and when
// the keys have run out the run is ended by `endingSignal`.
class HookedTerminal : public Terminal {
 public:
  ScriptedTerminal script;
  std::function<void(std::size_t keysRead)> beforeKey;
  int endingSignal = SIGHUP;

  void Present(const Frame& frame) override { script.Present(frame); }
  std::string ReadKey() override {
    if (script.keysLeft() == 0) throw TerminalSignal(endingSignal);
    if (beforeKey) beforeKey(script.keysRead());
    return script.ReadKey();
  }
  std::string PollKey() override { return script.keysLeft() == 0 ? std::string() : ReadKey(); }
};

class EditRescueTest : public ::testing::Test {
 protected:
  ScopedTempDir directory;
  HookedTerminal terminal;
  Console console{terminal};

  void SetUp() override {
    console.SetColours(0, 3);
    WriteFileBytes(kFileName, kFile);
  }
  std::string Names() const {
    std::set<std::string> sorted;
    for (const auto& entry : fs::directory_iterator(directory.path())) sorted.insert(entry.path().filename().string());
    std::string names;
    for (const std::string& name : sorted) names += name + " ";
    return names;
  }
};

struct SignalCase {
  const char* name;
  int signal;
  std::string keys;
  bool rescued;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class EndingSignalTest : public EditRescueTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(EndingSignalTest, ChangesGoToARescueCopyOnlyOnAHangUpOrSigterm) {
  terminal.script.Type(GetParam().keys);
  terminal.endingSignal = GetParam().signal;
  std::optional<TerminalSignal> ended;
  try {
    EditExistingFile(console, kFileName);
  } catch (const TerminalSignal& signal) {
    ended = signal;
  }
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(ended->number(), GetParam().signal);
  EXPECT_EQ(ReadFileBytes(kFileName), kFile) << "the file itself is never written on a signal";
  if (GetParam().rescued) {
    EXPECT_EQ(ended->note(), "Le modifiche sono state salvate nel file di riserva PORTALE.QDX.save");
    FrameModel expected = ParseInputDataFile(kFile, kFileName);
    expected.heading = "X" + expected.heading;
    EXPECT_EQ(ReadFileBytes("PORTALE.QDX.save"), InputDataFileBytes(expected));
    EXPECT_EQ(ReadInputDataFile("PORTALE.QDX.save"), expected);
  } else {
    EXPECT_EQ(ended->note(), "");
  }
  EXPECT_EQ(Names(), GetParam().rescued ? "PORTALE.QDX PORTALE.QDX.save " : "PORTALE.QDX ");
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignalTest,
    ::testing::Values(SignalCase{"HangUpAfterAChange", SIGHUP, kChangeTheHeading + "\r", true},
                      SignalCase{"SigtermAfterAChange", SIGTERM, kChangeTheHeading, true},
                      SignalCase{"CtrlCAfterAChange", SIGINT, kChangeTheHeading + "\r", false},
                      SignalCase{"SigquitAfterAChange", SIGQUIT, kChangeTheHeading, false},
                      SignalCase{"HangUpWithoutAChange", SIGHUP, "T\r\r\r", false}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST_F(EditRescueTest, ReadOnlyFileIsRefusedBeforeTheFirstScreen) {
  fs::permissions(kFileName, fs::perms(0444), fs::perm_options::replace);
  terminal.script.Type(kChangeTheHeading + kEnterToTheSave);
  std::string message;
  try {
    EditExistingFile(console, kFileName);
  } catch (const FatalError& error) {
    message = error.what();
  }
  EXPECT_EQ(message,
            "Il file PORTALE.QDX non può essere modificato (è di sola lettura): il file non è stato cambiato");
  EXPECT_TRUE(terminal.script.frames().empty()) << "a screen was shown";
  EXPECT_EQ(terminal.script.keysRead(), 0U);
  EXPECT_EQ(ReadFileBytes(kFileName), kFile);
  EXPECT_EQ(Names(), "PORTALE.QDX ");
}

TEST_F(EditRescueTest, FileChangedOnDiskDuringTheEditIsLeftAlone) {
  const std::string keys = kChangeTheHeading + kEnterToTheSave;
  terminal.script.Type(keys);
  const std::string otherBytes = kFile + " 0 \r\n 0 \r\n";
  terminal.beforeKey = [&](std::size_t keysRead) {
    if (keysRead == keys.size() - 1) WriteFileBytes(kFileName, otherBytes);  // before the last Enter
  };
  std::string message;
  std::string note;
  try {
    EditExistingFile(console, kFileName);
  } catch (const FatalError& error) {
    message = error.what();
    note = error.context();
  }
  EXPECT_EQ(message,
            "Il file PORTALE.QDX è stato cambiato o tolto da un altro programma durante la modifica: "
            "non è stato sovrascritto");
  EXPECT_EQ(note, "Le modifiche sono state salvate nel file di riserva PORTALE.QDX.save");
  EXPECT_EQ(ReadFileBytes(kFileName), otherBytes);
  FrameModel expected = ParseInputDataFile(kFile, kFileName);
  expected.heading = "X" + expected.heading;
  EXPECT_EQ(ReadInputDataFile("PORTALE.QDX.save"), expected);
  EXPECT_EQ(terminal.script.keysLeft(), 0U);
}

}  // namespace
