// A whole small frame typed in: the screens along the way, the file's bytes,
// and the model the file reads back as.
#include "wizard/new_file_wizard.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "model/input_data_file.h"
#include "wizard_run.h"

namespace {

// The file's bytes as they stand right before each key is read.
class FileWatchingTerminal : public ScriptedTerminal {
 public:
  explicit FileWatchingTerminal(std::filesystem::path file) : file_(std::move(file)) {}
  std::string ReadKey() override {
    // Recorded before the base class hands out the key, so entry n shows the file when keys 0 to n
    // - 1 have been taken and key n has not. The text (none) tells a missing file from an empty
    // one.
    contentAtKey_.push_back(std::filesystem::exists(file_) ? ReadFileBytes(file_) : std::string("(none)"));
    return ScriptedTerminal::ReadKey();
  }
  const std::string& ContentAtKey(std::size_t key) const { return contentAtKey_.at(key); }

 private:
  std::filesystem::path file_;
  std::vector<std::string> contentAtKey_;
};

// What the answers become in the file: numbers stand between blanks, a minus takes the place of
// the leading one, and a zero before the point goes, so 0.3 is written as .3. Restraint codes,
// section shapes and the member lines are bare text, so 0.8 keeps its zero. The letters typed as
// r, g and w are written as capitals. Here just the code with a C is followed by a spring
// constant.
const std::string kFramePartBytes =
    "PORTALE 1\r\n"
    " 3 \r\n 2 \r\n 1 \r\n 2 \r\n"
    " 0 \r\n 0 \r\n0C1\r\n 1500 \r\n"  // node 1, elastic restraint
    " 4.5 \r\n-3 \r\n110\r\n"            // node 2, no spring constant
    " 9 \r\n 0 \r\n\r\n"                  // node 3, empty restraint code
    " 1 \r\n 3 \r\n 0 \r\n"               // crossbeam 1 and its terminator
    " 210000 \r\n"
    "R\r\n .3 \r\n .5 \r\n"
    "G\r\n .12 \r\n .1 \r\n .0016 \r\n"
    "1\r\n2\r\nT\r\n1\r\n"
    "2\r\n3\r\nW\r\n2\r\n0.8\r\n3\r\n";
// Both counts come first, then node 2 with its three values, then member 1 with its two.
const std::string kFirstLoadCaseBytes = " 1 \r\n 1 \r\n 2 \r\n 10 \r\n-5.5 \r\n 0 \r\n 1 \r\n 0 \r\n-12 \r\n";
const std::string kSecondLoadCaseBytes = " 0 \r\n 0 \r\n";

FrameModel TypedFrame() {
  FrameModel model;
  model.heading = "PORTALE 1";
  model.nodes.Append({"0", "0", "0C1", "1500"});
  model.nodes.Append({"4.5", "-3", "110", ""});
  model.nodes.Append({"9", "0", "", ""});
  model.crossbeams.Append(CrossbeamOf({1, 3}));
  model.elasticModulus = "210000";
  model.sections.Append({"R", ".3", ".5", ""});
  model.sections.Append({"G", ".12", ".1", ".0016"});
  model.members.Append({"1", "2", "T", "1", "", ""});
  model.members.Append({"2", "3", "W", "2", "0.8", "3"});
  LoadCase first;
  first.nodalLoads.Append({2, 10, -5.5F, 0});
  first.memberLoads.Append({1, 0, -12});
  model.loadCases.Append(first);
  model.loadCases.Append(LoadCase{});
  model.maxNodalLoads = 1;
  model.maxMemberLoads = 1;
  return model;
}

// The whole script is queued first, the wizard runs once, and the tests then look back at the
// screen before a chosen key. The index members hold where an answer's first key lies in the
// script.
class WholeFrame : public ::testing::Test {
 protected:
  // Returns the index of the first key of text. Each character counts as one key, so this holds
  // for plain characters and Enter but not for a key whose text is several characters long.
  std::size_t Type(std::string_view text) {
    const std::size_t first = queued_;
    terminal_.Type(text);
    typed_ += text;
    queued_ += text.size();
    return first;
  }
  const Frame& ScreenBefore(std::size_t key) const { return terminal_.framesAtKey().at(key); }

  // Answers in the order the wizard asks. Indexes are measured, so a longer answer shifts the
  // later ones by itself, but an offset such as nodeCount_ + 6 in a test counts keys inside the
  // texts and must be recounted by hand.
  void TypeWholeFrame() {
    name_ = Type("TELAIO\r");
    heading_ = Type("PORTALE 1\r");
    nodeCount_ = Type("3\r");
    Type("2\r1\r2\r");
    node1_ = Type("0,0\r");
    Type("0C1\r");
    spring_ = Type("1500\r");
    // 110 has no C, so no spring constant is asked and node 3 follows at once; its empty code is a
    // bare Enter.
    Type("4.5,-3\r110\r");
    Type("9,0\r\r");
    crossbeamCount_ = Type("2\r");
    Type("1\r");
    secondCrossbeamNode_ = Type("3\r");
    modulus_ = Type("210000\r");
    firstSection_ = Type("r\r");
    base_ = Type("0.3\r.5\r");
    Type("g\r");
    area_ = Type("0.12\r.1\r.0016\r");
    firstMember_ = Type("1\r2\r");
    memberType_ = Type("T\r");
    Type("1\r");
    Type("2\r3\rw\r2\r");
    foundation_ = Type("0.8\r3\r");
    caseCounts_ = Type("1\r1\r");
    nodalLoad_ = Type("2\r10\r-5.5\r0\r");
    memberLoad_ = Type("1\r0\r-12\r");
    // No Enter follows: the notice takes a single key.
    firstNotice_ = Type("S");
    secondCase_ = Type("0\r0\r");
    secondNotice_ = Type("N");
  }

  void Run() {
    console_.SetColours(0, 3, 14);
    NewFileWizard(console_);
  }

  // Members are built in this order, and it matters: the terminal needs the directory's path and
  // the console needs the terminal. The wizard is given no folder, so the tests count on its
  // writing into this one.
  ScopedTempDir directory_;
  FileWatchingTerminal terminal_{directory_.path() / "TELAIO.QDX"};
  Console console_{terminal_};
  std::size_t queued_ = 0;
  std::string typed_;
  std::size_t name_ = 0, heading_ = 0, nodeCount_ = 0, node1_ = 0, spring_ = 0, crossbeamCount_ = 0,
              secondCrossbeamNode_ = 0, modulus_ = 0, firstSection_ = 0, base_ = 0, area_ = 0, firstMember_ = 0,
              memberType_ = 0, foundation_ = 0, caseCounts_ = 0, nodalLoad_ = 0, memberLoad_ = 0,
              firstNotice_ = 0, secondCase_ = 0, secondNotice_ = 0;
};

TEST_F(WholeFrame, WritesTheFileByteForByteAndReadsBackAsTyped) {
  TypeWholeFrame();
  Run();
  EXPECT_EQ(terminal_.keysLeft(), 0U);
  // The wizard also draws in other colours, such as 15 on 4 in the notice, and must put back those
  // it was called with.
  EXPECT_EQ(console_.foreground(), 0);
  EXPECT_EQ(console_.background(), 3);

  const std::string file = ReadFileBytes(directory_.path() / "TELAIO.QDX");
  EXPECT_EQ(file, kFramePartBytes + kFirstLoadCaseBytes + kSecondLoadCaseBytes);

  const FrameModel read = ReadInputDataFile((directory_.path() / "TELAIO.QDX").string());
  const FrameModel typed = TypedFrame();
  EXPECT_EQ(read.heading, typed.heading);
  EXPECT_TRUE(read.nodes == typed.nodes);
  EXPECT_EQ(CrossbeamNodes(read.crossbeams[1]), std::vector<float>({1, 3}));
  EXPECT_TRUE(read.crossbeams == typed.crossbeams);
  EXPECT_EQ(read.elasticModulus, typed.elasticModulus);
  EXPECT_TRUE(read.sections == typed.sections);
  EXPECT_TRUE(read.members == typed.members);
  EXPECT_TRUE(read.loadCases == typed.loadCases);
  EXPECT_TRUE(read == typed);
}

TEST_F(WholeFrame, CreatesTheFileAfterTheLastMemberAndAppendsEachCaseBeforeTheNotice) {
  TypeWholeFrame();
  Run();
  // Nothing is in the directory while the frame is typed.
  EXPECT_EQ(terminal_.ContentAtKey(foundation_ + 5), "(none)");
  // The file appears once the Enter at foundation_ + 5, the last key of the second member, is
  // taken; the next key already finds it.
  EXPECT_EQ(terminal_.ContentAtKey(caseCounts_), kFramePartBytes);
  // Offset 7 is the Enter after -12, the last answer of the case: until it is taken the case is
  // not in the file, not even in part.
  EXPECT_EQ(terminal_.ContentAtKey(memberLoad_ + 7), kFramePartBytes);
  EXPECT_EQ(terminal_.ContentAtKey(firstNotice_), kFramePartBytes + kFirstLoadCaseBytes);
  EXPECT_EQ(terminal_.ContentAtKey(secondNotice_), kFramePartBytes + kFirstLoadCaseBytes + kSecondLoadCaseBytes);
}

// What the record says at each end: a run stopped while the name's frame is
// typed, one stopped in the second load case, and a whole run.
TEST_F(WholeFrame, TheRecordSaysWhichPartsWereWritten) {
  struct Stop {
    std::size_t keys;  // the keys typed before the stop; all of them: no stop
    bool framePartWritten;
    int loadCasesWritten;
  };
  TypeWholeFrame();
  const std::size_t allKeys = queued_;
  // A stop of n keys gives keys 0 to n - 1. Stopping at foundation_ leaves the last member
  // unfinished, so nothing is written; secondCase_ + 1 gives the first 0 of the second case
  // without its Enter, so one case is in the file.
  for (const Stop stop : {Stop{foundation_, false, 0}, Stop{secondCase_ + 1, true, 1}, Stop{allKeys, true, 2}}) {
    SCOPED_TRACE(stop.keys);
    // The run before may have left the file, and then the name would be refused as already there
    // and the script would go astray.
    std::filesystem::remove(directory_.path() / "TELAIO.QDX");
    ScriptedTerminal terminal;
    terminal.Type(typed_.substr(0, stop.keys));
    Console console(terminal);
    console.SetColours(0, 3, 14);
    WizardRecord record;
    if (stop.keys == allKeys) {
      NewFileWizard(console, record);
    } else {
      // The record is filled in as the wizard goes, so it must hold what was done even though the
      // call ends by a throw.
      EXPECT_THROW(NewFileWizard(console, record), ScriptExhausted);
    }
    EXPECT_EQ(record.fileName, "TELAIO.QDX");
    EXPECT_EQ(record.framePartWritten, stop.framePartWritten);
    EXPECT_EQ(record.loadCasesWritten, stop.loadCasesWritten);
  }
}

TEST_F(WholeFrame, FrameScreensStandWhereTheyBelong) {
  TypeWholeFrame();
  Run();

  const Frame& name = ScreenBefore(name_);
  EXPECT_TRUE(CellsShow(name, 12, 29, "Nome del nuovo file? ", kText));
  EXPECT_EQ(name.cursorRow, 12);
  EXPECT_EQ(name.cursorColumn, 50);

  const Frame& counts = ScreenBefore(nodeCount_);
  EXPECT_TRUE(CellsShow(counts, 3, 3, "Intestazione", kText));
  EXPECT_EQ(CellsText(counts, 3, 17, 9), "PORTALE 1");
  EXPECT_TRUE(CellsShow(counts, 5, 15, "Numero dei nodi     ? ", kText));
  // Past 3, Enter, 2, Enter, 1, Enter: the next key answers the number of section types, so the
  // two counts before it are on screen.
  const Frame& lastCount = ScreenBefore(nodeCount_ + 6);
  EXPECT_TRUE(CellsShow(lastCount, 7, 15, "Numero delle aste    ? 2", kText));
  EXPECT_TRUE(CellsShow(lastCount, 9, 15, "Numero traversi orizzontali indeformabili ? 1", kText));
  EXPECT_TRUE(CellsShow(lastCount, 11, 15, "Numero tipi di sezioni ? ", kText));

  const Frame& node = ScreenBefore(node1_);
  EXPECT_TRUE(CellsShow(node, 3, 33, " NODO  1 ", kTitle));
  EXPECT_TRUE(CellsShow(node, 7, 5, "Ascissa e ordinata del nodo (m) (x,y)", kText));
  EXPECT_TRUE(CellsShow(node, 7, 44, "? ", kText));

  const Frame& spring = ScreenBefore(spring_);
  EXPECT_TRUE(CellsShow(spring, 9, 5, "Codice di vincolo ( 3 caratteri ) :", kText));
  EXPECT_EQ(CellsText(spring, 9, 46, 3), "0C1");
  EXPECT_TRUE(CellsShow(spring, 10, 12, "(Posizione: 1°=spost.x  2°=spost.y  3°=rotazione)", kText));
  EXPECT_TRUE(CellsShow(spring, 11, 12, "(Carattere: 0=consentito 1=impedito C=vincolo cedevole)", kText));
  EXPECT_TRUE(CellsShow(spring, 13, 5, "Costante elastica del vincolo cedevole:? ", kText));
  EXPECT_TRUE(CellsShow(spring, 14, 4,
                        "(in kN/m per vincoli allo spostamento;in kN∙m per vincoli alla rotazione)", kText));

  const Frame& crossbeamCount = ScreenBefore(crossbeamCount_);
  EXPECT_TRUE(CellsShow(crossbeamCount, 5, 15, "Numero totale di nodi collegati dal ", kText));
  EXPECT_TRUE(CellsShow(crossbeamCount, 5, 51, "traverso 1 ", kRedWord));
  EXPECT_TRUE(CellsShow(crossbeamCount, 5, 63, "? ", kText));
  EXPECT_TRUE(CellsShow(crossbeamCount, 7, 15, "(quindi con lo stesso spostamento orizzontale) ", kText));

  const Frame& crossbeamList = ScreenBefore(secondCrossbeamNode_);
  EXPECT_TRUE(CellsShow(crossbeamList, 6, 6, " INDICARE I NODI COLLEGATI DAL TRAVERSO ", kTitle));
  EXPECT_TRUE(CellsShow(crossbeamList, 6, 46, " 1 ", Colour{12, 0}));
  EXPECT_TRUE(CellsShow(crossbeamList, 8, 6, "(Premere INVIO dopo ogni immissione del numero d'ordine)", kText));
  EXPECT_EQ(CellsText(crossbeamList, 10, 1, 10), "    Nodo 1");
  EXPECT_EQ(CellsText(crossbeamList, 11, 1, 9), "    Nodo ");

  EXPECT_TRUE(CellsShow(ScreenBefore(modulus_), 12, 22, "Modulo di elasticità (N/mm²) ", kText));

  EXPECT_TRUE(CellsShow(ScreenBefore(firstSection_), 6, 6,
                        "Forma della sezione tipo  1  (R=rettangolare,G=generica) ? ", kText));
  // Offset 4 is the first key of .5, after 0.3 and its Enter.
  const Frame& rectangle = ScreenBefore(base_ + 4);
  EXPECT_TRUE(CellsShow(rectangle, 8, 8, "base (m) 0.3", kText));
  EXPECT_TRUE(CellsShow(rectangle, 10, 8, "altezza (m) ", kText));
  // Offset 9 is the second key of .0016, so its full stop has already been typed; the text
  // expected on row 12 ends before it.
  const Frame& generic = ScreenBefore(area_ + 9);
  EXPECT_TRUE(CellsShow(generic, 8, 8, "area (m²) 0.12", kText));
  EXPECT_TRUE(CellsShow(generic, 10, 8, "rapporto tra area e fattore di taglio (m²) .1", kText));
  EXPECT_TRUE(CellsShow(generic, 12, 8, "momento di inerzia (m4) ", kText));
}

TEST_F(WholeFrame, MemberScreenListsTheSectionsBesideTheForm) {
  TypeWholeFrame();
  Run();

  const Frame& member = ScreenBefore(memberType_);
  EXPECT_TRUE(CellsShow(member, 3, 33, " ASTA  1 ", kTitle));
  EXPECT_TRUE(CellsShow(member, 5, 50, "        TIPI DI SEZIONE       ", kPanel));
  EXPECT_TRUE(CellsShow(member, 6, 50, std::string(30, ' '), kPanel));
  EXPECT_TRUE(CellsShow(member, 7, 50, "     (area rapporto inerzia)  ", kPanel));
  EXPECT_TRUE(CellsShow(member, 8, 50, "      base  altezza           ", kPanel));
  // A section without a third value is listed as base and height.
  EXPECT_TRUE(CellsShow(member, 9, 50, " 1 -  0.30    0.50            ", kPanel));
  // Three decimals are shown here: 0.12 gives 0.120 and .0016 is rounded to 0.002, while the file
  // keeps .0016.
  EXPECT_TRUE(CellsShow(member, 10, 50, " 2 - 0.120   0.100   0.002    ", kPanel));
  EXPECT_TRUE(CellsShow(member, 6, 4, "Primo estremo 1", kText));
  EXPECT_TRUE(CellsShow(member, 8, 4, "Secondo estremo 2", kText));
  EXPECT_TRUE(CellsShow(member, 10, 4, "Tipo di asta ? ", kText));
  EXPECT_TRUE(CellsShow(member, 11, 8, "(T=alla De Saint Venant W=alla Winkler)", kText));

  const Frame& winkler = ScreenBefore(foundation_ + 4);
  EXPECT_TRUE(CellsShow(winkler, 3, 33, " ASTA  2 ", kTitle));
  // The screen echoes the w as typed; the file has a capital W.
  EXPECT_TRUE(CellsShow(winkler, 10, 4, "Tipo di asta ? w", kText));
  EXPECT_TRUE(CellsShow(winkler, 13, 4, "Tipo di sezione 2", kText));
  EXPECT_TRUE(CellsShow(winkler, 15, 4, "Larghezza della sottobase (m) 0.8", kText));
  EXPECT_TRUE(CellsShow(winkler, 17, 4, "Costante di sottofondo (N/cm3) ", kText));
}

TEST_F(WholeFrame, LoadCaseScreensAndTheNotice) {
  TypeWholeFrame();
  Run();

  const Frame& counts = ScreenBefore(caseCounts_ + 2);
  EXPECT_TRUE(CellsShow(counts, 3, 24, " SCHEMA DI CARICO 1 ", kTitle));
  EXPECT_TRUE(CellsShow(counts, 9, 9, "Numero di nodi in cui sono applicati carichi concentrati 1", kText));
  EXPECT_TRUE(CellsShow(counts, 11, 9, "Numero di aste soggette a carico uniformemente distribuito ", kText));

  // 2, Enter, 10, Enter, -5.5, Enter make 10 keys, so the moment is being asked and the three
  // answers before it are shown.
  const Frame& nodal = ScreenBefore(nodalLoad_ + 10);
  EXPECT_TRUE(CellsShow(nodal, 3, 28, " SCHEMA DI CARICO 1 ", kTitle));
  EXPECT_TRUE(CellsShow(nodal, 8, 11, "Numero d'ordine del nodo col", kText));
  EXPECT_TRUE(CellsShow(nodal, 8, 40, "carico concentrato 1 ", kRedWord));
  EXPECT_TRUE(CellsShow(nodal, 8, 65, "? 2", kText));
  EXPECT_TRUE(CellsShow(nodal, 10, 9, "Componente in direzione X della forza concentrata (kN) 10", kText));
  EXPECT_TRUE(CellsShow(nodal, 12, 9, "Componente in direzione Y della forza concentrata (kN) -5.5", kText));
  EXPECT_TRUE(CellsShow(nodal, 14, 9, "Coppia concentrata (kN∙m) ", kText));

  // Offset 6 falls inside -12, after its minus and 1, so the last line is compared only up to the
  // end of its prompt.
  const Frame& member = ScreenBefore(memberLoad_ + 6);
  EXPECT_TRUE(CellsShow(member, 3, 24, " SCHEMA DI CARICO 1 ", kTitle));
  EXPECT_TRUE(CellsShow(member, 8, 9, "Numero d'ordine dell'asta col", kText));
  EXPECT_TRUE(CellsShow(member, 8, 39, "carico distribuito 1 ", kRedWord));
  EXPECT_TRUE(CellsShow(member, 8, 66, "? 1", kText));
  EXPECT_TRUE(CellsShow(member, 10, 9, "Componente in direzione X del carico distribuito (kN/m) 0", kText));
  EXPECT_TRUE(CellsShow(member, 12, 9, "Componente in direzione Y del carico distribuito (kN/m) ", kText));

  const Frame& notice = ScreenBefore(firstNotice_);
  EXPECT_TRUE(CellsShow(notice, 6, 34, " ATTENZIONE ", Colour{15, 4, true}));
  EXPECT_TRUE(CellsShow(notice, 9, 4,
                        " Se si vogliono immettere schemi di carico uguali a quelli già inseriti, ", kPanel));
  EXPECT_TRUE(CellsShow(notice, 11, 4,
                        " si cosiglia di scegliere [N] ed editare il file riavviando il programma ", kPanel));
  EXPECT_TRUE(CellsShow(notice, 15, 25, "Altri schemi di carico (S/N)? ", kText));
  EXPECT_EQ(RowText(notice, 1), std::string(80, ' '));

  EXPECT_TRUE(CellsShow(ScreenBefore(secondCase_), 3, 24, " SCHEMA DI CARICO 2 ", kTitle));
}

}  // namespace
