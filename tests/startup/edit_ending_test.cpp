#include "startup/edit_ending.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "console/keys.h"
#include "edit/edit_existing_file.h"
#include "model/sample_frames.h"
#include "support/scripted_session.h"
#include "support/temp_dir.h"

namespace {

const std::string kFileName = "DUE.QDX";

// Whole edits of the two-bay frame on the scripted terminal, and the report
// printed after them.
class EditEndingTest : public ::testing::Test {
 protected:
  ScopedTempDir directory;
  ScriptedSession run;
  EditRecord record;
  const std::string asRead = FileOf(TwoBayFrameLines());

  void SetUp() override { run.console.SetColours(0, 3); }

  // `beforeEdit` runs once the file is there, `beforeReport` once it is saved.
  std::string Edit(const std::function<void()>& beforeEdit = [] {}, const std::function<void()>& beforeReport = [] {}) {
    WriteFileBytes(kFileName, asRead);
    beforeEdit();
    EditExistingFile(run.console, kFileName, record);
    EXPECT_EQ(run.terminal.keysLeft(), 0U) << "keys left unread";
    beforeReport();
    return EditEndingReport(record);
  }
  // Node 6 deleted while member 5 (6 5) joins it, then saved.
  void DeleteNodeSix() {
    run.Type("T\r\r");
    run.Type("3");
    run.Type("6\r");
    run.Type("\r");
    run.Type(kTablesAfterNodes);
    run.Type("\r");
    run.Type(kTwoCasesAndSave);
  }
  // The node list: a node at (2, 3) inserted behind node 3, then left.
  void InsertNodeBehindThree() {
    run.Type("T\r\r");
    run.Type("1");
    run.Type("3\r");
    run.Type("2\r3\r000\r");
    run.Type("\r");
  }
  static constexpr const char* kTablesAfterNodes = "\r\r\r";  // crossbeams, modulus, sections
  static constexpr const char* kTwoCasesAndSave = "\r\r\r\r\r";
};

TEST_F(EditEndingTest, AnInsertedNodeIsToldWithTheReferencesItShifted) {
  InsertNodeBehindThree();
  run.Type(kTablesAfterNodes);
  run.Type("\r");  // members
  run.Type(kTwoCasesAndSave);
  const std::string report = Edit();
  EXPECT_NE(report.find("DUE.QDX: avviso: dopo l'inserimento del nodo 4 i riferimenti non sono stati rinumerati: "
                        "le aste 2, 4, 5 e 6, il traverso 1 e il carico nodale 1 dello schema 1 nominano ora nodi "
                        "diversi da prima\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("la versione precedente"), std::string::npos) << report;
  EXPECT_FALSE(std::filesystem::exists(kFileName + "~"));
}

// Member 2 (4 3) repaired in the member form: its first end typed as 5.
TEST_F(EditEndingTest, AReferenceTypedAgainIsLeftOut) {
  InsertNodeBehindThree();
  run.Type(kTablesAfterNodes);
  run.Type("2");
  run.Type("2\r");
  run.Keys({kDeleteKey, "5", "\r", "\r", "\r", "\r"});
  run.Type("\r");
  run.Type(kTwoCasesAndSave);
  const std::string report = Edit();
  EXPECT_NE(report.find(": le aste 4, 5 e 6, il traverso 1 e"), std::string::npos) << report;
}

// A case added as a copy of case 1 carries its shifted nodal load along.
TEST_F(EditEndingTest, ACopiedLoadCaseKeepsWhatItsLoadsMeant) {
  InsertNodeBehindThree();
  run.Type(kTablesAfterNodes);
  run.Type("\r");
  run.Type("\r\r\r\r");  // both cases
  run.Type("A");
  run.Type("S1\r");  // the nodal loads of case 1
  run.Type("N0\r");  // no member loads
  run.Type("\r\r\r\r\r\r\r");  // three cases, then the menu
  const std::string report = Edit();
  EXPECT_NE(report.find("il carico nodale 1 dello schema 1 e il carico nodale 1 dello schema 3 nominano"),
            std::string::npos)
      << report;
}

// Node 6 deleted while member 5 (6 5) joins it: the file as read is kept.
TEST_F(EditEndingTest, AnEditThatBreaksTheFrameKeepsTheFileAsRead) {
  DeleteNodeSix();
  const std::string report = Edit();
  EXPECT_NE(report.find("errore: l'asta 5 collega il nodo 6, ma i nodi sono 5"), std::string::npos) << report;
  EXPECT_NE(report.find("\nla versione precedente è in DUE.QDX~\n"), std::string::npos) << report;
  EXPECT_EQ(ReadFileBytes(kFileName + "~"), asRead);
  EXPECT_NE(ReadFileBytes(kFileName), asRead);
}

// The same edit again, over a file whose edit left its copy already: the
// new copy takes the next free name, the old one stays.
TEST_F(EditEndingTest, TheCopyNeverTakesATakenName) {
  WriteFileBytes(kFileName + "~", "altro");
  WriteFileBytes(kFileName + ".~1~", "altro ancora");
  run.Type("T\r\r3");
  run.Type("6\r\r");
  run.Type(kTablesAfterNodes);
  run.Type("\r");
  run.Type(kTwoCasesAndSave);
  const std::string report = Edit();
  EXPECT_NE(report.find("la versione precedente è in DUE.QDX.~2~\n"), std::string::npos) << report;
  EXPECT_EQ(ReadFileBytes(kFileName + ".~2~"), asRead);
  EXPECT_EQ(ReadFileBytes(kFileName + "~"), "altro");
  EXPECT_EQ(ReadFileBytes(kFileName + ".~1~"), "altro ancora");
}

// A second link to the file makes the save write over the file read, in
// place: its bytes as read were taken before, and are kept all the same.
TEST_F(EditEndingTest, ASaveInPlaceKeepsTheFileAsReadToo) {
  DeleteNodeSix();
  const std::string report = Edit([] { std::filesystem::create_hard_link(kFileName, "ALTRO.QDX"); });
  EXPECT_NE(report.find("\nla versione precedente è in DUE.QDX~\n"), std::string::npos) << report;
  EXPECT_EQ(ReadFileBytes(kFileName + "~"), asRead);
  EXPECT_NE(ReadFileBytes(kFileName), asRead);
  EXPECT_EQ(ReadFileBytes("ALTRO.QDX"), ReadFileBytes(kFileName)) << "not saved in place";
}

// The file read, written by another program after the save had given its
// name to the new file: what it holds now is not what was read, and is not
// claimed to be.
TEST_F(EditEndingTest, AFileReadThatWasChangedSinceIsNotKept) {
  DeleteNodeSix();
  int old = -1;
  const std::string report = Edit([&] { old = ::open(kFileName.c_str(), O_RDWR | O_CLOEXEC); },
                                  [&] {
                                    EXPECT_EQ(::pwrite(old, "X", 1, 0), 1);
                                    ::close(old);
                                  });
  EXPECT_NE(report.find("errore: l'asta 5 collega il nodo 6, ma i nodi sono 5"), std::string::npos) << report;
  EXPECT_NE(report.find("\nla versione precedente non è stata conservata (il file letto è stato cambiato da un "
                        "altro programma)\n"),
            std::string::npos)
      << report;
  EXPECT_FALSE(std::filesystem::exists(kFileName + "~"));
}

TEST_F(EditEndingTest, AnEditWithoutChangesReportsNothing) {
  run.Type("S\r");
  run.Type(kTwoCasesAndSave);
  EXPECT_EQ(Edit(), "");
  EXPECT_TRUE(record.saved);
  EXPECT_EQ(ReadFileBytes(kFileName), asRead);
}

}  // namespace
