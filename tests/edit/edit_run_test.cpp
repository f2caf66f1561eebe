/*
 * Runs the whole edit of an existing file with scripted keys and compares the bytes written back
 * and the screens passed on the way. A test queues its keys, then the fixture writes the input
 * file, runs the edit and requires that no key is left. The edit asks for its scope, reviews the
 * frame part with T but not with S, then shows two load lists for each case. It ends at a menu
 * where Enter saves, while A, E and M lead back to a review from case 1, so the key scripts repeat
 * those Enters.
 */
#include "edit/edit_existing_file.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "console/fatal_error.h"
#include "console/keys.h"
#include "edit/scripted_run.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace {

// A small frame in the layout the edit writes: texts bare, numbers in the
// number print form. Two load cases.
const std::string kFramePart =
    "PORTALE DI PROVA\r\n"
    " 3 \r\n 2 \r\n 1 \r\n 1 \r\n"
    "0\r\n0\r\n111\r\n"
    "0\r\n3.5\r\nC00\r\n1000\r\n"
    "4\r\n3.5\r\n000\r\n"
    " 2 \r\n 3 \r\n 0 \r\n"
    "30000\r\n"
    "R\r\n.3\r\n.5\r\n"
    "1\r\n2\r\nT\r\n1\r\n"
    "2\r\n3\r\nW\r\n1\r\n.5\r\n5\r\n";
// Two counts come first, one nodal and one member load. The nodal load is node 2 with 10, 0, 0;
// the member load is member 2 with 0 and -5. These numbers have a blank on both sides, and a minus
// sign takes the place of the leading one.
const std::string kFirstCase = " 1 \r\n 1 \r\n 2 \r\n 10 \r\n 0 \r\n 0 \r\n 2 \r\n 0 \r\n-5 \r\n";
const std::string kSecondCase = " 0 \r\n 0 \r\n";
// The parts must stay defined above this line: namespace-scope objects in one file are initialised
// from top to bottom, and a later one would not be constructed yet.
const std::string kBareFile = kFramePart + kFirstCase + kSecondCase;

// The same frame as the new-file wizard writes it: coordinates, spring
// constant, elastic modulus and section values in the number print form.
const std::string kWizardFile =
    "PORTALE DI PROVA\r\n"
    " 3 \r\n 2 \r\n 1 \r\n 1 \r\n"
    " 0 \r\n 0 \r\n111\r\n"
    " 0 \r\n 3.5 \r\nC00\r\n 1000 \r\n"
    " 4 \r\n 3.5 \r\n000\r\n"
    " 2 \r\n 3 \r\n 0 \r\n"
    " 30000 \r\n"
    "R\r\n .3 \r\n .5 \r\n"
    "1\r\n2\r\nT\r\n1\r\n"
    "2\r\n3\r\nW\r\n1\r\n .5 \r\n 5 \r\n" +
    kFirstCase + kSecondCase;

const std::string kFileName = "PORTALE.QDX";

// Enter at the heading, the node, crossbeam, elastic modulus, section and member screens.
const std::string kEnterThroughFramePart = "\r\r\r\r\r\r";
// Enter at both lists of both load cases.
const std::string kEnterThroughTwoCases = "\r\r\r\r";

class EditRunTest : public ::testing::Test {
 protected:
  // Files are named without a path, and a later test finds them in directory.path(), so this has
  // to be the working directory while a test runs.
  ScopedTempDir directory;
  ScriptedRun run;

  // The keys must be queued before this call, because the edit reads them until it returns. The
  // check for unread keys catches a script that is longer than the edit, even if the written bytes
  // match.
  void Edit(const std::string& fileBytes) {
    WriteFileBytes(kFileName, fileBytes);
    EditExistingFile(run.console, kFileName);
    EXPECT_EQ(run.terminal.keysLeft(), 0U) << "keys left unread";
  }
  std::string Written() const { return ReadFileBytes(kFileName); }
};

struct RoundTripCase {
  const char* name;
  const std::string* file;
  std::string keys;
};

// Names the case in test output.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public EditRunTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Both layouts must come out in the bare one: a coordinate that the wizard wrote as " 3.5 "
// becomes 3.5, even with scope S, where the frame screens are not shown. Counts and loads keep
// their blanks.
TEST_P(RoundTripTest, EnterEverywhereWritesTheFileBackBare) {
  run.Type(GetParam().keys);
  Edit(*GetParam().file);
  EXPECT_EQ(Written(), kBareFile);
}

// T takes one Enter for each of the six frame screens, S none; both then take four for the two
// cases and one at the menu. The lower-case answers check that the scope may be typed either way.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTripTest,
    ::testing::Values(RoundTripCase{"BareAll", &kBareFile, "T\r" + kEnterThroughFramePart + kEnterThroughTwoCases + "\r"},
                      RoundTripCase{"BareLoadsOnly", &kBareFile, "S\r" + kEnterThroughTwoCases + "\r"},
                      RoundTripCase{"WizardAll", &kWizardFile,
                                    "t\r" + kEnterThroughFramePart + kEnterThroughTwoCases + "\r"},
                      RoundTripCase{"WizardLoadsOnly", &kWizardFile, "s\r" + kEnterThroughTwoCases + "\r"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// A heading wider than its 60 cells and an elastic modulus wider than its 6,
// left as they are, are written back whole.
TEST_F(EditRunTest, ValuesWiderThanTheirFieldsAreWrittenBackWhole) {
  const std::string heading(72, 'H');
  std::string file = kBareFile;
  file.replace(0, std::string("PORTALE DI PROVA").size(), heading);
  file.replace(file.find("30000\r\n"), 5, "2100000");
  run.Type("T\r" + kEnterThroughFramePart + kEnterThroughTwoCases + "\r");
  Edit(file);
  EXPECT_EQ(Written(), file);
}

TEST_F(EditRunTest, AnEmptyOrOtherScopeAnswerIsAskedAgainOverItself) {
  const std::size_t first = run.Type("\r");
  const std::size_t second = run.Type("X\r");
  const std::size_t third = run.Type("s\r");
  const std::size_t loads = run.Type(kEnterThroughTwoCases + "\r");
  Edit(kBareFile);

  const std::string prompt = "Gestire Tutto o solo gli Schemi di carico (T/S) ";
  // The prompt fills 48 cells from column 15, so the answer is typed at column 15 + 48 = 63, where
  // the X is looked for below.
  for (const std::size_t key : {first, second, third}) {
    EXPECT_EQ(CellsText(run.ScreenBefore(key), 12, 15, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(run.ScreenBefore(key).cursorRow, 12);
  }
  // The screen is not cleared between the questions: the X typed before stays.
  EXPECT_EQ(CellsText(run.ScreenBefore(third), 12, 63, 1), "X");
  // "s" goes straight to the loads.
  EXPECT_EQ(CellsText(run.ScreenBefore(loads), 2, 30, 21), " SCHEMA DI CARICO  1 ");
  EXPECT_EQ(Written(), kBareFile);
}

TEST_F(EditRunTest, TheScreensOfAWholeReviewInFileOrder) {
  run.Type("T\r");
  // Each Enter is queued on its own to get an index for its screen: ScreenBefore(heading) is the
  // screen this Enter answers, not the one it leads to.
  const std::size_t heading = run.Type("\r");
  const std::size_t nodes = run.Type("\r");
  const std::size_t crossbeams = run.Type("\r");
  const std::size_t modulus = run.Type("\r");
  const std::size_t sections = run.Type("\r");
  const std::size_t members = run.Type("\r");
  const std::size_t firstNodal = run.Type("\r");
  const std::size_t firstMember = run.Type("\r");
  const std::size_t secondNodal = run.Type("\r");
  const std::size_t secondMember = run.Type("\r");
  const std::size_t menu = run.Type("\r");
  Edit(kBareFile);

  EXPECT_EQ(CellsText(run.ScreenBefore(heading), 12, 3, 12), "INTESTAZIONE");
  EXPECT_EQ(CellsText(run.ScreenBefore(heading), 12, 17, 17), "PORTALE DI PROVA ");
  EXPECT_EQ(CellsText(run.ScreenBefore(nodes), 2, 1, 10), "   NODO   ");
  // Node 2 is on row 4 + 2 = 6. It is the one node with a spring constant, the 1000 that follows
  // its C00 in the file.
  EXPECT_EQ(CellsText(run.ScreenBefore(nodes), 6, 51, 4), "1000");
  EXPECT_EQ(CellsText(run.ScreenBefore(crossbeams), 5, 19, 8), " 2   3  ");
  const std::string modulusLabel = "Modulo di elasticità normale (N/mm²)  ";
  // The width is written out as 38 cells because size() counts bytes, and à and ² take two each in
  // UTF-8, which would give 40. The value starts right behind the label, at column 18 + 38 = 56.
  EXPECT_EQ(CellsText(run.ScreenBefore(modulus), 12, 18, 38), modulusLabel);
  EXPECT_EQ(CellsText(run.ScreenBefore(modulus), 12, 56, 6), "30000 ");
  EXPECT_EQ(CellsText(run.ScreenBefore(sections), 2, 1, 8), " SEZIONE");
  EXPECT_EQ(CellsText(run.ScreenBefore(members), 2, 1, 6), "  ASTA");
  EXPECT_EQ(CellsText(run.ScreenBefore(members), 6, 50, 2), ".5");
  for (const auto& [key, title, kind] : std::vector<std::tuple<std::size_t, std::string, std::string>>{
           {firstNodal, " SCHEMA DI CARICO  1 ", "   CARICHI CONCENTRATI SUI NODI"},
           {firstMember, " SCHEMA DI CARICO  1 ", "   CARICHI DISTRIBUITI SULLE ASTE"},
           {secondNodal, " SCHEMA DI CARICO  2 ", "   CARICHI CONCENTRATI SUI NODI"},
           {secondMember, " SCHEMA DI CARICO  2 ", "   CARICHI DISTRIBUITI SULLE ASTE"}}) {
    EXPECT_EQ(CellsText(run.ScreenBefore(key), 2, 30, 21), title);
    EXPECT_EQ(CellsText(run.ScreenBefore(key), 4, 1, static_cast<int>(kind.size())), kind);
  }
  EXPECT_EQ(CellsText(run.ScreenBefore(firstMember), 9, 32, 3), "-5 ");

  const Frame& menuScreen = run.ScreenBefore(menu);
  EXPECT_EQ(CellsText(menuScreen, 10, 8, 65), "Si vuole Aggiungere,Eliminare o Modificare uno schema di carico ?");
  EXPECT_EQ(CellsText(menuScreen, 13, 2, 76),
            " INVIO = Lascia così     A = Aggiungere     E = Eliminare    M = Modificare ");
  EXPECT_EQ(menuScreen.at(13, 2).foreground(), 14);
  EXPECT_EQ(menuScreen.at(13, 2).background(), 0);
  EXPECT_EQ(menuScreen.at(10, 8).foreground(), 0);
  EXPECT_EQ(menuScreen.at(1, 1).background(), 3);
  EXPECT_EQ(Written(), kBareFile);
}

// 17 nodes and 18 members: the node list shows an empty second page, the
// member list its second page under the continuation heading.
TEST_F(EditRunTest, FullPagesOfNodesAndMembers) {
  // The four numbers count the nodes, members, crossbeams and sections, in this order.
  std::string file = "PAGINE\r\n 17 \r\n 18 \r\n 0 \r\n 1 \r\n";
  for (int node = 1; node <= 17; ++node) file += std::to_string(node) + "\r\n0\r\n111\r\n";
  file += "30000\r\nR\r\n.3\r\n.5\r\n";
  for (int member = 1; member <= 18; ++member) file += std::to_string(member) + "\r\n" + std::to_string(member + 1) + "\r\nT\r\n1\r\n";
  file += " 0 \r\n 0 \r\n";

  run.Type("T\r\r");
  const std::size_t nodePages = run.Type("\r\r");
  // Crossbeam, elastic modulus and section screens. The crossbeam screen takes its Enter although
  // this file has no crossbeam.
  run.Type("\r\r\r");
  const std::size_t memberPages = run.Type("\r\r");
  run.Type("\r\r\r");
  Edit(file);

  const Frame& firstNodes = run.ScreenBefore(nodePages);
  // A page holds 17 lines, rows 5 to 21, so node 17 fills the last row. A full page is followed by
  // another one even when no node is left for it.
  EXPECT_EQ(CellsText(firstNodes, 21, 1, 17), "     17       17 ");
  const Frame& emptyNodes = run.ScreenBefore(nodePages + 1);
  EXPECT_EQ(CellsText(emptyNodes, 2, 1, 10), "   NODO   ");
  for (int row = 4; row <= 21; ++row) EXPECT_EQ(CellsText(emptyNodes, row, 1, 80), std::string(80, ' ')) << row;

  const Frame& secondMembers = run.ScreenBefore(memberPages + 1);
  EXPECT_EQ(CellsText(secondMembers, 2, 1, 16), " ASTA  1°ESTREMO");
  EXPECT_EQ(CellsText(secondMembers, 5, 1, 26), "    18      18         19 ");
  EXPECT_EQ(CellsText(secondMembers, 6, 1, 80), std::string(80, ' '));
  EXPECT_EQ(Written(), file);
}

TEST_F(EditRunTest, TheMenuRedrawsOnOtherKeysAndReviewsAgainOnM) {
  run.Type("S\r" + kEnterThroughTwoCases);
  // Each string in the list is one key, the arrow key too, so others to again spans six screens:
  // one before each of the five ignored keys and one before m.
  const std::size_t others = run.Keys({kUpKey, "x", "1", kEscKey, "S"});
  const std::size_t again = run.Type("m");
  const std::size_t review = run.Type(kEnterThroughTwoCases);
  const std::size_t last = run.Type("\r");
  Edit(kBareFile);

  for (std::size_t key = others; key <= again; ++key) {
    EXPECT_TRUE(ScreenShows(run.ScreenBefore(key), " INVIO = Lascia così ")) << key;
  }
  EXPECT_EQ(CellsText(run.ScreenBefore(review), 2, 30, 21), " SCHEMA DI CARICO  1 ");
  EXPECT_EQ(CellsText(run.ScreenBefore(review + 2), 2, 30, 21), " SCHEMA DI CARICO  2 ");
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(last), " INVIO = Lascia così "));
  EXPECT_EQ(Written(), kBareFile);
}

// The new case is reviewed last, after the review has started again from case 1.
TEST_F(EditRunTest, ACaseAddedByCopyingIsWrittenLast) {
  run.Type("S\r" + kEnterThroughTwoCases);
  // A asks for the two lists in turn. S with a number copies that list from an existing case, N
  // with a number starts a new list of that many loads. Here both lists come from case 1, so the
  // new case equals it.
  run.Type("A");
  run.Type("S1\r");  // nodal loads of case 1
  run.Type("s1\r");  // member loads of case 1
  const std::size_t review = run.Type(kEnterThroughTwoCases);
  const std::size_t third = run.Type("\r\r");
  run.Type("\r");
  Edit(kBareFile);

  EXPECT_EQ(CellsText(run.ScreenBefore(review), 2, 30, 21), " SCHEMA DI CARICO  1 ");
  EXPECT_EQ(CellsText(run.ScreenBefore(third), 2, 30, 21), " SCHEMA DI CARICO  3 ");
  EXPECT_EQ(CellsText(run.ScreenBefore(third), 9, 15, 3), " 2 ");
  EXPECT_EQ(Written(), kFramePart + kFirstCase + kSecondCase + kFirstCase);
}

TEST_F(EditRunTest, ACaseTypedInIsWrittenLast) {
  run.Type("S\r" + kEnterThroughTwoCases);
  run.Type("a");
  // Two nodal loads follow with four numbers each, the node and three values. The n0 further down
  // asks for a member list of no loads, so no numbers follow it.
  run.Type("N2\r");
  run.Type("3\r-7.5\r0\r12\r");
  run.Type("1\r0\r0\r.25\r");
  run.Type("n0\r");
  run.Type(kEnterThroughTwoCases + "\r\r\r");
  Edit(kBareFile);

  const std::string typedCase =
      " 2 \r\n 0 \r\n"
      " 3 \r\n-7.5 \r\n 0 \r\n 12 \r\n"
      " 1 \r\n 0 \r\n 0 \r\n .25 \r\n";
  EXPECT_EQ(Written(), kFramePart + kFirstCase + kSecondCase + typedCase);
}

TEST_F(EditRunTest, ADeletedCaseIsLeftOutAndTheLaterOnesMoveDown) {
  run.Type("S\r" + kEnterThroughTwoCases);
  // This is the index of the E itself; the question for the number is on the screen before the
  // next key, prompt + 1.
  const std::size_t prompt = run.Type("E1\r");
  const std::size_t review = run.Type("\r\r");
  run.Type("\r");
  Edit(kBareFile);

  EXPECT_EQ(CellsText(run.ScreenBefore(prompt + 1), 16, 16, 45), "NUMERO DELLO SCHEMA DI CARICO DA CANCELLARE? ");
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(prompt + 1), "Si vuole Aggiungere"));
  EXPECT_EQ(CellsText(run.ScreenBefore(review), 2, 30, 21), " SCHEMA DI CARICO  1 ");
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(review + 2), " INVIO = Lascia così "));
  EXPECT_EQ(Written(), kFramePart + kSecondCase);
}

TEST_F(EditRunTest, TheLastCaseIsNotDeleted) {
  run.Type("S\r\r\r");
  // This is the index of the E, so its screen is still the menu. The refusal is on the screen
  // before the blank that closes it.
  const std::size_t notice = run.Type("E");
  const std::size_t key = run.Type(" ");
  run.Type("\r\r\r");
  Edit(kFramePart + kFirstCase);

  EXPECT_FALSE(ScreenShows(run.ScreenBefore(key), "NUMERO DELLO SCHEMA"));
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(key), "L'UNICO SCHEMA DI CARICO NON PUO' ESSERE CANCELLATO"))
      << ScreenDump(run.ScreenBefore(key));
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(notice), " INVIO = Lascia così "));
  EXPECT_EQ(Written(), kFramePart + kFirstCase);
}

// A number that names no case deletes nothing; the review starts again.
TEST_F(EditRunTest, ACaseNumberOutOfRangeOrWithAFractionDeletesNothing) {
  run.Type("S\r" + kEnterThroughTwoCases);
  // With two cases only 1 and 2 are valid: 0 and -1 lie below, 3 above, 1.5 must not be cut to 1,
  // and 99999999999 does not fit a 32-bit integer.
  for (const char* typed : {"0", "3", "1.5", "-1", "99999999999"}) {
    run.Type(std::string("e") + typed + "\r");
    run.Type(kEnterThroughTwoCases);
  }
  run.Type("\r");
  Edit(kBareFile);
  EXPECT_EQ(Written(), kBareFile);
}

TEST_F(EditRunTest, TheWriteLeavesEveryOtherFileAsItWas) {
  WriteFileBytes("OTHER.QDX", "not touched\r\n");
  run.Type("S\r" + kEnterThroughTwoCases + "\r");
  Edit(kBareFile);
  EXPECT_EQ(Written(), kBareFile);
  EXPECT_EQ(ReadFileBytes("OTHER.QDX"), "not touched\r\n");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory.path())) ++files;
  // The two are the edited file and OTHER.QDX; a third would be something the write left behind.
  EXPECT_EQ(files, 2) << DirectorySnapshot(directory.path());
}

// A file that ended inside its load cases (a stopped wizard) is opened with a
// notice and edited as with scope S; a case cut short is left out.
struct UnfinishedCase {
  const char* name;
  std::string file;
  const char* notice;
  std::string keys;      // after the key that closes the notice
  std::string written;
};

void PrintTo(const UnfinishedCase& c, std::ostream* os) { *os << c.name; }

class UnfinishedFileTest : public EditRunTest, public ::testing::WithParamInterface<UnfinishedCase> {};

TEST_P(UnfinishedFileTest, IsSaidSoAndFinishedThroughTheLoadCases) {
  const UnfinishedCase& c = GetParam();
  const std::size_t notice = run.Type(" ");
  run.Type(c.keys);
  Edit(c.file);
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(notice), c.notice)) << ScreenDump(run.ScreenBefore(notice));
  EXPECT_TRUE(ScreenShows(run.ScreenBefore(notice), "Premere un tasto per continuare"));
  // The screen after the notice must not ask for a scope: the edit goes on to the load cases by
  // itself.
  EXPECT_FALSE(ScreenShows(run.ScreenBefore(notice + 1), "(T/S)"));
  EXPECT_EQ(Written(), c.written);
}

// One nodal load typed in (node 2, 10, 0, 0), no member load.
const std::string kTypedCaseKeys = "A" "N1\r" "2\r10\r0\r0\r" "n0\r";
const std::string kTypedCase = " 1 \r\n 0 \r\n 2 \r\n 10 \r\n 0 \r\n 0 \r\n";
constexpr const char* kNoCompleteCase = "IL FILE NON CONTIENE ALCUNO SCHEMA DI CARICO COMPLETO";

// substr(0, 22) keeps both counts, node 2 and its 10, which are 5 + 5 + 5 + 6 = 21 bytes, and one
// blank of the next number. With no complete case the edit starts at the menu; with one, the keys
// begin with the two Enters of its review. Once a case is added, the review takes two Enters for
// each case and the menu one more.
INSTANTIATE_TEST_SUITE_P(
    EditRun, UnfinishedFileTest,
    ::testing::Values(
        // The menu takes nothing but A while there is no case: Enter, E and M are
        // passed over, and the review of no case shows nothing.
        UnfinishedCase{"FramePartOnly", kFramePart, kNoCompleteCase,
                       "\rEeMm" + kTypedCaseKeys + "\r\r" + "\r", kFramePart + kTypedCase},
        UnfinishedCase{"FirstCaseCutShort", kFramePart + kFirstCase.substr(0, 22), kNoCompleteCase,
                       kTypedCaseKeys + "\r\r" + "\r", kFramePart + kTypedCase},
        UnfinishedCase{"LastCaseCutShort", kFramePart + kFirstCase + " 0 \r\n",
                       "L'ULTIMO SCHEMA DI CARICO ERA INCOMPLETO ED E' STATO SCARTATO", "\r\r" "\r",
                       kFramePart + kFirstCase},
        UnfinishedCase{"LastCaseCutInsideALoad", kFramePart + kFirstCase + " 1 \r\n 0 \r\n 3 \r\n",
                       "L'ULTIMO SCHEMA DI CARICO ERA INCOMPLETO ED E' STATO SCARTATO",
                       "\r\r" + kTypedCaseKeys + "\r\r\r\r" + "\r", kFramePart + kFirstCase + kTypedCase}),
    [](const auto& info) { return std::string(info.param.name); });

// A file cut inside its frame part is refused as before, and left as it was.
TEST_F(EditRunTest, AFileCutInsideTheFramePartIsStillRefused) {
  // The last 5 bytes are the line end after .5 and the line with 5, so the last member lacks a
  // value. The cut is in the frame part, where the edit gives up instead of offering to finish the
  // file.
  const std::string cut = kFramePart.substr(0, kFramePart.size() - 5);
  WriteFileBytes(kFileName, cut);
  EXPECT_THROW(EditExistingFile(run.console, kFileName), FatalError);
  EXPECT_EQ(Written(), cut);
}

}  // namespace
