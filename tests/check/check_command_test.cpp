// The printing of findings: the compilers' line form, the summary per file,
// the exit status of --check, and the short list after an edit.
#include <gtest/gtest.h>

#include "check/check_command.h"
#include "check/finding_report.h"
#include "check_fixtures.h"
#include "support/temp_dir.h"

namespace {

TEST(FindingReport, OneLineEachInTheCompilersForm) {
  EXPECT_EQ(FindingLine("A.QDX", Error(27, "l'asta 2 collega il nodo 31, ma i nodi sono 30")),
            "A.QDX:27: errore: l'asta 2 collega il nodo 31, ma i nodi sono 30\n");
  EXPECT_EQ(FindingLine("A.QDX", Warning(6, "il nodo 1 non è collegato da nessuna asta")),
            "A.QDX:6: avviso: il nodo 1 non è collegato da nessuna asta\n");
  // A control character from the file's name or its values never reaches the terminal.
  EXPECT_EQ(FindingLine("A\x1b.QDX", Error(1, "il nodo 1 ha l'ascissa \"\x07\"")),
            "A?.QDX:1: errore: il nodo 1 ha l'ascissa \"?\"\n");
}

TEST(FindingReport, TheSummaryCountsInTheRightNumber) {
  const Finding error = Error(1, "e");
  const Finding warning = Warning(1, "w");
  EXPECT_EQ(SummaryLine("A.QDX", {}), "A.QDX: nessun errore, nessun avviso\n");
  EXPECT_EQ(SummaryLine("A.QDX", {error, warning}), "A.QDX: 1 errore, 1 avviso\n");
  EXPECT_EQ(SummaryLine("A.QDX", {error, error, warning, warning, warning}), "A.QDX: 2 errori, 3 avvisi\n");
}

TEST(FindingReport, TheShortListShowsTenAndPointsAtTheRest) {
  EXPECT_EQ(ShortList("A.QDX", {}), "");
  std::vector<Finding> findings;
  for (int line = 1; line <= 10; ++line) findings.push_back(Error(line, "m"));
  const std::string ten = ShortList("A.QDX", findings);
  EXPECT_EQ(std::count(ten.begin(), ten.end(), '\n'), 10);
  EXPECT_EQ(ten.find("..."), std::string::npos);
  findings.push_back(Error(11, "m"));
  EXPECT_NE(ShortList("A.QDX", findings).find("A.QDX:10: errore: m\n... e un altro: qdxedit --check A.QDX\n"),
            std::string::npos);
  findings.push_back(Warning(12, "m"));
  const std::string twelve = ShortList("A.QDX", findings);
  EXPECT_EQ(twelve.find("A.QDX:11"), std::string::npos);
  EXPECT_TRUE(twelve.ends_with("A.QDX:10: errore: m\n... e altri 2: qdxedit --check A.QDX\n")) << twelve;
}

class CheckCommand : public testing::Test {
 protected:
  int Run(const std::vector<std::string>& files) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunFrameCheck(files);
    out_ = testing::internal::GetCapturedStdout();
    err_ = testing::internal::GetCapturedStderr();
    return status;
  }
  ScopedTempDir directory_;
  std::string out_;
  std::string err_;
};

TEST_F(CheckCommand, TheStatusSaysWhetherAnyFileHasAnError) {
  WriteFileBytes("BUONO.QDX", FileOf(FixedPortalLines()));
  WriteFileBytes("AVVISO.QDX", FileOf(WithLines(FixedPortalLines(), {{37, " 0 "}})));
  WriteFileBytes("ROTTO.QDX", FileOf(WithLines(FixedPortalLines(), {{27, "31"}})));
  EXPECT_EQ(Run({"BUONO.QDX", "AVVISO.QDX"}), 0);
  EXPECT_EQ(out_,
            "BUONO.QDX: nessun errore, nessun avviso\n"
            "AVVISO.QDX:37: avviso: il carico concentrato 1 dello schema di carico 1 è nullo in ogni componente\n"
            "AVVISO.QDX: nessun errore, 1 avviso\n");
  EXPECT_EQ(Run({"ROTTO.QDX", "BUONO.QDX"}), 1);
  EXPECT_EQ(out_,
            "ROTTO.QDX:27: errore: l'asta 2 collega il nodo 31, ma i nodi sono 4\n"
            "ROTTO.QDX: 1 errore, nessun avviso\n"
            "BUONO.QDX: nessun errore, nessun avviso\n");
  EXPECT_EQ(err_, "");
}

// A file the reader refuses gives the reader's message; the other files are
// still checked, and the status is 2 whatever they hold.
TEST_F(CheckCommand, AFileThatCannotBeReadGivesTheReadersMessage) {
  WriteFileBytes("ROTTO.QDX", FileOf(WithLines(FixedPortalLines(), {{27, "31"}})));
  WriteFileBytes("CORTO.QDX", FileOf({"TRONCO", " 4 ", " 3 "}));
  EXPECT_EQ(Run({"MANCA.QDX", "ROTTO.QDX", "CORTO.QDX"}), 2);
  EXPECT_EQ(err_,
            "MANCA.QDX: File non trovato\n"
            "CORTO.QDX: Il file CORTO.QDX non è un file di dati valido: numero di nodi maggiore di quanto il file "
            "contiene\n"
            "Lettura del file CORTO.QDX interrotta: il file non è stato modificato.\n");
  EXPECT_NE(out_.find("ROTTO.QDX: 1 errore, nessun avviso\n"), std::string::npos);
}

TEST_F(CheckCommand, AfterAnEditOnlyFindingsArePrinted) {
  WriteFileBytes("BUONO.QDX", FileOf(FixedPortalLines()));
  WriteFileBytes("ROTTO.QDX", FileOf(WithLines(FixedPortalLines(), {{27, "31"}})));
  EXPECT_EQ(FindingsAfterWrite("BUONO.QDX"), "");
  EXPECT_EQ(FindingsAfterWrite("ROTTO.QDX"), "ROTTO.QDX:27: errore: l'asta 2 collega il nodo 31, ma i nodi sono 4\n");
  EXPECT_EQ(FindingsAfterWrite("MANCA.QDX"), "MANCA.QDX: File non trovato\n");
}

}  // namespace
