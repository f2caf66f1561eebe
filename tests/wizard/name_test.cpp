// The name dialogue: which names are refused, how the refusal shows, and which
// file the accepted name creates.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <iterator>
#include <string>

#include "support/child_process.h"
#include "wizard/wizard_name.h"
#include "wizard_run.h"

namespace {

const std::string kExists = "IL FILE GIA' ESISTE: RIPETERE L' IMMISSIONE !";
const std::string kInvalid = "NOME NON VALIDO: RIPETERE L' IMMISSIONE !";

// One name that must be refused, with what is put in the folder beforehand; an empty file or
// directory name puts nothing there.
struct RefusedName {
  const char* what;
  const char* existingFile;  // a regular file put there first, or ""
  const char* existingDirectory;
  std::string typed;         // code page 437, without Enter
  std::string message;
};

// Names the case in test output.
void PrintTo(const RefusedName& c, std::ostream* os) { *os << c.what; }

class NameRefused : public ::testing::TestWithParam<RefusedName> {};

// The refused name is typed first, then NUOVO, which is free, so the run can finish; the screen
// judged is the one standing before the first key of NUOVO.
TEST_P(NameRefused, ShowsWhyOnRow13AndAsksAgainAt12_29) {
  const RefusedName& refused = GetParam();
  WizardRun run;
  if (*refused.existingFile) WriteFileBytes(run.directory.path() / refused.existingFile, "vecchio");
  if (*refused.existingDirectory) std::filesystem::create_directory(run.directory.path() / refused.existingDirectory);
  // Taken after the setup, so that the comparison at the end covers the file or directory just
  // made as well.
  const std::string before = DirectorySnapshot(run.directory.path());

  run.Type(refused.typed + "\r");
  const std::size_t second = run.Type("NUOVO\r");
  run.Type(kEmptyFrameAfterName);
  run.Run();

  const Frame& again = run.ScreenBefore(second);
  EXPECT_TRUE(CellsShow(again, 13, 18, refused.message, kText));
  // The prompt has 21 characters, so from column 29 the answer starts at 29 + 21 = 50; the 30
  // blanks from there to column 79 show that the refused name was wiped.
  EXPECT_TRUE(CellsShow(again, 12, 29, "Nome del nuovo file? " + std::string(30, ' '), kText));
  EXPECT_EQ(again.cursorRow, 12);
  EXPECT_EQ(again.cursorColumn, 50);
  EXPECT_EQ(run.File("NUOVO.QDX"), kEmptyFrameBytes);
  // Nothing else in the directory was touched.
  std::filesystem::remove(run.directory.path() / "NUOVO.QDX");
  EXPECT_EQ(DirectorySnapshot(run.directory.path()), before);
}

// Names are compared without regard to letter case and after the cut: ABCDEFGHIJK becomes ABCDEFGH
// and meets ABCDEFGH.QDX. A directory counts as taken too. The names with a slash, a backslash, a
// leading full stop or a byte above 0x7F are refused with no file there at all.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRefused,
    ::testing::Values(RefusedName{"listed", "TELAIO.QDX", "", "TELAIO", kExists},
                      RefusedName{"small_letters", "TELAIO.QDX", "", "telaio", kExists},
                      RefusedName{"extension_in_small_letters", "telaio.qdx", "", "Telaio", kExists},
                      RefusedName{"cut_to_8", "ABCDEFGH.QDX", "", "ABCDEFGHIJK", kExists},
                      RefusedName{"directory_not_listed", "", "CARTELLA.QDX", "cartella", kExists},
                      RefusedName{"empty", "", "", "", kInvalid},
                      RefusedName{"slash", "", "", "sub/tel", kInvalid},
                      RefusedName{"backslash", "", "", "a\\b", kInvalid},
                      RefusedName{"beyond_ascii", "", "", "citt\x85", kInvalid},
                      RefusedName{"full_stop", "", "", ".", kInvalid},
                      RefusedName{"two_full_stops", "", "", "..", kInvalid},
                      RefusedName{"hidden_name", "", "", ".x", kInvalid},
                      RefusedName{"extension_alone", "", "", ".qdx", kInvalid},
                      RefusedName{"listed_with_its_extension", "TELAIO.QDX", "", "telaio.Qdx", kExists}),
    [](const ::testing::TestParamInfo<RefusedName>& info) { return std::string(info.param.what); });

TEST(NameDialogue, EveryRefusalReplacesTheMessageBeforeAndTheNameIsAskedAsOftenAsNeeded) {
  WizardRun run;
  WriteFileBytes(run.directory.path() / "A.QDX", "a");
  run.Type("a\r");
  const std::size_t second = run.Type("x/y\r");
  // This answer is refused as well, because A.QDX exists; the screen before it still carries the
  // refusal of x/y.
  const std::size_t third = run.Type("A\r");
  run.Type("B\r");
  run.Type(kEmptyFrameAfterName);
  run.Run();

  EXPECT_TRUE(CellsShow(run.ScreenBefore(second), 13, 18, kExists, kText));
  // kInvalid is 41 characters long and kExists 45, so four blanks are needed to cover the tail of
  // the longer message.
  EXPECT_TRUE(CellsShow(run.ScreenBefore(third), 13, 18, kInvalid + "    ", kText));
  EXPECT_EQ(run.File("B.QDX"), kEmptyFrameBytes);
  EXPECT_EQ(run.File("A.QDX"), "a");
}

// nuovoTelaio keeps its mixed case and loses its last three characters.
TEST(NameDialogue, TheFileIsNamedByTheFirst8CharactersAsTyped) {
  WizardRun run;
  run.Type("nuovoTelaio\r");
  run.Type(kEmptyFrameAfterName);
  run.Run();
  EXPECT_EQ(run.File("nuovoTel.QDX"), kEmptyFrameBytes);
  EXPECT_FALSE(std::filesystem::exists(run.directory.path() / "temp"));
}

// A typed extension is the program's own: it is not doubled, in any letter
// case, and the name is cut to 8 characters without it.
TEST(NameDialogue, ATypedExtensionIsNotAddedTwice) {
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {
      {"abc.qdx", "abc.QDX"},
      {"TELAIO.QDX", "TELAIO.QDX"},
      {"Portale.Qdx", "Portale.QDX"},
      {"nuovoTelaio.qdx", "nuovoTel.QDX"},
      {"a.b", "a.b.QDX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    WizardRun run;
    run.Type(std::string(c.typed) + "\r");
    run.Type(kEmptyFrameAfterName);
    run.Run();
    EXPECT_EQ(run.File(c.file), kEmptyFrameBytes);
    // One entry means that neither a second spelling nor a helper file was left. The iterator can
    // be walked only once, which is enough for the count.
    const auto entries = std::filesystem::directory_iterator(run.directory.path());
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
  }
}

}  // namespace

// A folder the user may not write refuses every name at once, with the reason,
// before anything else is typed (as nobody when the tests run as root).
TEST(NameDialogue, AFolderThatMayNotBeWrittenRefusesTheNameWithTheReason) {
  const ScopedTempDir directory;
  std::filesystem::permissions(directory.path(), std::filesystem::perms(0555),
                               std::filesystem::perm_options::replace);
  const ChildOutcome closed = RunUnprivileged([] { return wizard::NewFileNameRefusal("NUOVO"); });
  // The same question with the folder open again is the control: it shows that the refusal came
  // from the mode and not from the name. The child may not own the folder, so everyone needs write
  // permission.
  std::filesystem::permissions(directory.path(), std::filesystem::perms::all, std::filesystem::perm_options::replace);
  const ChildOutcome open = RunUnprivileged([] { return wizard::NewFileNameRefusal("NUOVO"); });
  EXPECT_EQ(closed.text, "IMPOSSIBILE CREARE IL FILE: PERMESSO NEGATO !");
  EXPECT_EQ(open.text, "");
  // Asking must not leave a trial file behind.
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}
