// The rescue copy of an edit: a new file beside the edited one or in the home
// folder, never over an existing file, holding the edited frame whole.
#include "model/rescue_copy.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "sample_frames.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "PROVA.QDX";
const std::string kEdited = "IL TELAIO MODIFICATO\r\n";

struct NamingCase {
  std::vector<std::string> existing;  // rescue names taken before
  std::string expected;
};

TEST(RescueCopy, TakesTheFirstFreeNameAndNeverWritesAnExistingFile) {
  for (const NamingCase& c : {NamingCase{{}, "PROVA.QDX.save"}, NamingCase{{"PROVA.QDX.save"}, "PROVA.QDX.save1"},
                              NamingCase{{"PROVA.QDX.save", "PROVA.QDX.save1"}, "PROVA.QDX.save2"},
                              NamingCase{{"PROVA.QDX.save1"}, "PROVA.QDX.save"}}) {
    SCOPED_TRACE(c.expected);
    const ScopedTempDir directory;
    WriteFileBytes(kFileName, "ORIGINALE\r\n");
    for (const std::string& name : c.existing) WriteFileBytes(name, "DELL'UTENTE\r\n");
    const RescueCopy copy = WriteRescueCopy(kFileName, kEdited);
    ASSERT_TRUE(copy.path.has_value());
    EXPECT_EQ(*copy.path, c.expected);
    EXPECT_EQ(copy.note, "Le modifiche sono state salvate nel file di riserva " + c.expected);
    EXPECT_EQ(ReadFileBytes(c.expected), kEdited);
    for (const std::string& name : c.existing) EXPECT_EQ(ReadFileBytes(name), "DELL'UTENTE\r\n") << name;
    EXPECT_EQ(ReadFileBytes(kFileName), "ORIGINALE\r\n");
  }
}

// A symbolic link of the user's under the rescue name is an existing file too.
TEST(RescueCopy, LinkUnderTheRescueNameIsNotFollowed) {
  const ScopedTempDir directory;
  WriteFileBytes("ALTRO", "DELL'UTENTE\r\n");
  fs::create_symlink("ALTRO", "PROVA.QDX.save");
  fs::create_symlink("MANCANTE", "PROVA.QDX.save1");
  EXPECT_EQ(WriteRescueCopy(kFileName, kEdited).path, "PROVA.QDX.save2");
  EXPECT_EQ(ReadFileBytes("ALTRO"), "DELL'UTENTE\r\n");
  EXPECT_FALSE(fs::exists("MANCANTE"));
}

// The folder of the file may not be written (as nobody when the tests run as
// root, who could write anyway): the copy goes to the home folder; when that
// may not be written either (nobody's home does not exist), to the folder of
// temporary files, $TMPDIR, and without one to /tmp.
TEST(RescueCopy, GoesToTheHomeThenTheTemporaryFolderWhenTheFileFolderMayNotBeWritten) {
  const ScopedTempDir directory;
  fs::permissions(directory.path(), fs::perms::all, fs::perm_options::replace);
  for (const char* folder : {"cartella", "casa", "temporanei", "chiusa"}) fs::create_directory(folder);
  fs::permissions("casa", fs::perms::all, fs::perm_options::replace);
  fs::permissions("temporanei", fs::perms::all, fs::perm_options::replace);
  fs::permissions("cartella", fs::perms(0555), fs::perm_options::replace);
  fs::permissions("chiusa", fs::perms(0555), fs::perm_options::replace);
  const std::string home = fs::absolute("casa").string();
  const std::string temporary = fs::absolute("temporanei").string();
  const std::string closed = fs::absolute("chiusa").string();
  const auto rescueWith = [&](const std::string& homeFolder, const std::string& temporaryFolder) {
    return RunUnprivileged([&] {
      ::setenv("HOME", homeFolder.c_str(), 1);
      ::setenv("TMPDIR", temporaryFolder.c_str(), 1);
      return WriteRescueCopy("cartella/PROVA.QDX", kEdited).note;
    });
  };
  const std::string kNote = "Le modifiche sono state salvate nel file di riserva ";

  EXPECT_EQ(rescueWith(home, temporary).text, kNote + home + "/PROVA.QDX.save");
  EXPECT_EQ(ReadFileBytes(home + "/PROVA.QDX.save"), kEdited);
  EXPECT_EQ(rescueWith(closed, temporary).text, kNote + temporary + "/PROVA.QDX.save");
  EXPECT_EQ(ReadFileBytes(temporary + "/PROVA.QDX.save"), kEdited);
  const std::string inTmp = rescueWith(closed, closed).text;
  ASSERT_EQ(inTmp.substr(0, kNote.size() + 19), kNote + "/tmp/PROVA.QDX.save") << inTmp;
  const std::string copyInTmp = inTmp.substr(kNote.size());
  EXPECT_EQ(ReadFileBytes(copyInTmp), kEdited);
  fs::remove(copyInTmp);
  fs::permissions("cartella", fs::perms(0755), fs::perm_options::replace);
  EXPECT_TRUE(fs::is_empty("cartella"));
}

// A copy that cannot be written whole (the file size limit) leaves no part
// of itself anywhere, and the note says so.
TEST(RescueCopy, CopyCutShortLeavesNothing) {
  const ScopedTempDir directory;
  fs::create_directory("casa");
  const std::string home = fs::absolute("casa").string();
  const std::string large(20000, 'X');
  const ChildOutcome outcome = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    ::setenv("HOME", home.c_str(), 1);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return WriteRescueCopy(kFileName, large).note;
  });
  EXPECT_EQ(outcome.text,
            "Non è stato possibile scrivere una copia di riserva delle modifiche (il file supera la dimensione "
            "consentita): le modifiche sono andate perse");
  EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::is_empty("casa"));
}

std::pair<std::string, std::string> FailureOf(const FrameModel& edited, const FrameModel& original,
                                              const std::optional<FileIdentity>& asRead) {
  try {
    SaveEditedFrame(kFileName, edited, original, asRead);
  } catch (const FatalError& error) {
    return {error.what(), error.context()};
  }
  return {"(no FatalError)", ""};
}

// A save that fails puts the edited frame in a rescue copy, which reads back as
// the edit; an edit that changed nothing needs none.
TEST(SaveEditedFrame, FailedSaveOfAChangedFramePutsItInARescueCopy) {
  const ScopedTempDir directory;
  const FrameModel original = SampleFrame();
  FrameModel edited = original;
  edited.heading = "TELAIO CAMBIATO";
  WriteInputDataFile(kFileName, original);
  const std::string originalBytes = ReadFileBytes(kFileName);
  const std::optional<FileIdentity> asRead = IdentityOf(kFileName);
  WriteFileBytes(kFileName, originalBytes + " \r\n");  // another program changes it

  const auto [message, note] = FailureOf(edited, original, asRead);
  EXPECT_EQ(message,
            "Il file PROVA.QDX è stato cambiato o tolto da un altro programma durante la modifica: "
            "non è stato sovrascritto");
  EXPECT_EQ(note, "Le modifiche sono state salvate nel file di riserva PROVA.QDX.save");
  EXPECT_EQ(ReadFileBytes(kFileName), originalBytes + " \r\n");
  EXPECT_EQ(ReadInputDataFile("PROVA.QDX.save"), edited);

  const auto [unchangedMessage, unchangedNote] = FailureOf(original, original, asRead);
  EXPECT_EQ(unchangedMessage, message);
  EXPECT_EQ(unchangedNote, "Nessun dato era stato cambiato: nessuna modifica è andata persa");
  EXPECT_FALSE(fs::exists("PROVA.QDX.save1"));
}

// A load case stopped while its loads were being typed has already widened
// the load tables (the count was typed) but put nothing in the frame: the
// file would be the same, so no copy is written and none is claimed.
TEST(RescueEdit, ChangeThatTheFileCannotHoldIsNoChange) {
  const ScopedTempDir directory;
  const FrameModel original = SampleFrame();
  FrameModel widened = original;
  widened.maxNodalLoads += 3;
  ASSERT_FALSE(widened == original);
  ASSERT_EQ(InputDataFileBytes(widened), InputDataFileBytes(original));
  EXPECT_EQ(RescueEdit(kFileName, widened, original), "Nessun dato era stato cambiato: nessuna modifica è andata persa");
  EXPECT_FALSE(fs::exists("PROVA.QDX.save"));
}

}  // namespace
