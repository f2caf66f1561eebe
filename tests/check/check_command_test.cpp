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

// A file the reader refuses gives the refusal at its line; the other files
// are still checked, and the status is 2 whatever they hold. A command that
// writes nothing never says that a file was left unchanged.
TEST_F(CheckCommand, AFileThatCannotBeReadIsRefusedAtItsLine) {
  WriteFileBytes("ROTTO.QDX", FileOf(WithLines(FixedPortalLines(), {{27, "31"}})));
  WriteFileBytes("CORTO.QDX", FileOf({"TRONCO", " 4 ", " 3 "}));
  WriteFileBytes("MINUSCOLA.QDX", FileOf(WithLines(FixedPortalLines(), {{19, "r"}})));
  EXPECT_EQ(Run({"MANCA.QDX", "ROTTO.QDX", "CORTO.QDX", "MINUSCOLA.QDX"}), 2);
  EXPECT_EQ(err_,
            "MANCA.QDX: errore: File non trovato\n"
            "CORTO.QDX:2: errore: il numero di nodi è maggiore di quanto il file contiene\n"
            "MINUSCOLA.QDX:19: errore: il tipo di sezione 1 ha la forma \"r\", minuscola, che non è R: ne sono letti "
            "tre valori e non due, e i valori che seguono sono letti fuori posto\n"
            "MINUSCOLA.QDX:42: nota: la lettura si è fermata qui: il numero di carichi distribuiti dello schema di "
            "carico 1 è negativo\n");
  EXPECT_NE(out_.find("ROTTO.QDX: 1 errore, nessun avviso\n"), std::string::npos);
}

// A comma in the heading moves every value after it: one error at its line,
// whether the file is refused or still reads, and none about the moved values.
TEST_F(CheckCommand, ACommaInTheHeadingIsOneErrorAndNoCascade) {
  WriteFileBytes("RIFIUTATO.QDX", FileOf(WithLines(FixedPortalLines(), {{1, "PORTALE, LUCE 6,5 M"}})));
  WriteFileBytes("LETTO.QDX", FileOf(WithLines(FixedPortalLines(), {{1, "P,Q,R"}})));
  EXPECT_EQ(Run({"RIFIUTATO.QDX"}), 2);
  EXPECT_EQ(err_,
            "RIFIUTATO.QDX:1: errore: la riga 1 contiene una virgola: il valore è letto come due\n"
            "RIFIUTATO.QDX:42: nota: la lettura si è fermata qui: il file finisce prima dell'asta 6\n");
  EXPECT_EQ(Run({"LETTO.QDX"}), 1);
  EXPECT_EQ(out_,
            "LETTO.QDX:1: errore: la riga 1 contiene una virgola: il valore è letto come due\n"
            "LETTO.QDX:1: nota: 15 segnalazioni sui valori che la virgola della riga 1 sposta non sono mostrate: "
            "sono letti fuori posto\n"
            "LETTO.QDX: 1 errore, nessun avviso\n");
}

// In a file that still reads, the findings about the values before the
// comma stay; one about the whole frame, drawn from the moved members (here
// node 2 free to move), is left out with them.
TEST_F(CheckCommand, OnlyTheFindingsAboutValuesBeforeACommaStay) {
  WriteFileBytes("VIRGOLA.QDX", FileOf(WithLines(FixedPortalLines(), {{6, "A"}, {12, "4,5"}})));
  EXPECT_EQ(Run({"VIRGOLA.QDX"}), 1);
  EXPECT_EQ(out_,
            "VIRGOLA.QDX:6: errore: il nodo 1 ha l'ascissa \"A\", che non è un numero\n"
            "VIRGOLA.QDX:12: errore: la riga 12 contiene una virgola: il valore è letto come due\n"
            "VIRGOLA.QDX:12: nota: 7 segnalazioni sui valori che la virgola della riga 12 sposta non sono mostrate: "
            "sono letti fuori posto\n"
            "VIRGOLA.QDX: 2 errori, nessun avviso\n");
}

// A value is quoted as the screen shows its bytes: code page 437 in UTF-8.
TEST_F(CheckCommand, AValueIsQuotedAsTheScreenShowsIt) {
  WriteFileBytes("ACCENTO.QDX", FileOf(WithLines(FixedPortalLines(), {{8, "\x82" "11"}})));
  EXPECT_EQ(Run({"ACCENTO.QDX"}), 1);
  EXPECT_NE(out_.find("ACCENTO.QDX:8: errore: il nodo 1 ha il codice di vincolo \"é11\": servono tre caratteri"),
            std::string::npos)
      << out_;
}

TEST_F(CheckCommand, AfterAnEditOnlyFindingsArePrinted) {
  WriteFileBytes("BUONO.QDX", FileOf(FixedPortalLines()));
  WriteFileBytes("ROTTO.QDX", FileOf(WithLines(FixedPortalLines(), {{27, "31"}})));
  EXPECT_EQ(FindingsAfterWrite("BUONO.QDX"), "");
  EXPECT_EQ(FindingsAfterWrite("ROTTO.QDX"), "ROTTO.QDX:27: errore: l'asta 2 collega il nodo 31, ma i nodi sono 4\n");
  EXPECT_EQ(FindingsAfterWrite("MANCA.QDX"), "MANCA.QDX: errore: File non trovato\n");
}

}  // namespace
