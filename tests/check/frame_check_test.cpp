// The rules on values and geometry, one fixture per finding, each with its
// exact line, level and message.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "check/check_command.h"
#include "check_fixtures.h"
#include "frame_sketch.h"

namespace {

// `what` serves twice, as the text printed for a failing case and as the source of its test name.
// `expected` is compared as a whole vector, so a surplus finding or a different order fails just
// as a missing one does.
struct FindingCase {
  const char* what;
  std::vector<std::string> file;
  std::vector<Finding> expected;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// a dump of the struct's bytes.
void PrintTo(const FindingCase& finding, std::ostream* out) { *out << finding.what; }

// The instantiation below runs these as Check/Findings, so the plain TEST(Findings, ...) at the
// end belongs to a suite of its own.
class Findings : public testing::TestWithParam<FindingCase> {};

TEST_P(Findings, StandAtTheLineOfTheValue) { EXPECT_EQ(CheckLines(GetParam().file), GetParam().expected); }

// The check of a frame the caller gives up (`--check`, the check after a save)
// lets the model go before the stability rule: its findings are the same.
TEST_P(Findings, AreTheSameWhenTheModelIsGivenUp) {
  FrameLines lines;
  FrameModel model = ReadLines(GetParam().file, lines);
  // The model is moved from here and must not be read afterwards. The line numbers live in
  // `lines`, apart from it, and so can still place the findings.
  EXPECT_EQ(CheckFrameAsRead(std::move(model), lines), GetParam().expected);
}

// Replaces lines without adding or removing any, so the numbers noted in FixedPortalLines hold for
// the expected findings. A key outside 1 to 42 makes WithLines throw.
std::vector<std::string> Portal(const std::map<int, std::string>& changes) {
  return WithLines(FixedPortalLines(), changes);
}

// The portal up to its members, then one load case without loads.
std::vector<std::string> PortalWithoutLoads() {
  std::vector<std::string> lines = FixedPortalLines();
  lines.resize(33);
  lines.insert(lines.end(), {" 0 ", " 0 "});
  return lines;
}

// Writes the sketch as file bytes and cuts them at each CR LF. "A\r\nB\r\n" gives "A" and "B":
// after the second cut `begin` is 6, the size, so the final line end adds no empty line.
std::vector<std::string> FileOfSketch(const FrameSketch& sketch) {
  std::vector<std::string> lines;
  const std::string bytes = InputDataFileBytes(ModelOf(sketch));
  for (std::size_t begin = 0; begin < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", begin);
    // Without a further CR LF the length is npos - begin, which substr cuts down to what is left.
    lines.push_back(bytes.substr(begin, end - begin));
    if (end == std::string::npos) break;  // the rest has no CR LF: kept as it stands, for the case to see
    // Must come after the break: npos + 2 wraps round to 1, and the loop would start again near
    // the beginning of the bytes.
    begin = end + 2;
  }
  return lines;
}

// The nodes and members of FixedPortalLines as a sketch, for cases that need a value with a line
// of its own, such as a spring constant, which replacing lines cannot add.
FrameSketch FixedPortal() {
  return {{{"0", "0", "111", ""}, {"0", "3", "000", ""}, {"4", "3", "000", ""}, {"4", "0", "111", ""}},
          {},
          {Beam(1, 2), Beam(2, 3), Beam(3, 4)}};
}
// The C in the code gives node 1 a fourth line: abscissa 6, ordinate 7, code 8, spring 9.
// Everything after it moves down by one line.
FrameSketch PortalOnSprings(const std::string& spring) {
  FrameSketch frame = FixedPortal();
  frame.nodes[0] = {"0", "0", "11C", spring};
  return frame;
}
FrameSketch PortalWithSection(const Section& section) {
  FrameSketch frame = FixedPortal();
  frame.sections = {section};
  return frame;
}
FrameSketch PortalWithFirstMember(const Member& member) {
  FrameSketch frame = FixedPortal();
  frame.members[0] = member;
  return frame;
}
// A beam on two Winkler members (nodes 6-14, members from line 19).
FrameSketch FoundationBeams(const Member& first) {
  return {{{"0", "0", "100", ""}, {"2", "0", "000", ""}, {"5", "0", "000", ""}}, {}, {first, FoundationBeam(2, 3)}};
}
// Two columns tied at their tops (nodes 6-17, the crossbeams from line 18).
FrameSketch TiedColumns(std::vector<std::vector<float>> crossbeams, const std::string& secondTop = "3") {
  return {{{"0", "0", "111", ""}, {"0", "3", "000", ""}, {"5", "0", "111", ""}, {"5", secondTop, "000", ""}},
          std::move(crossbeams),
          {Beam(1, 2), Beam(3, 4)}};
}

// Ends a free-motion message when the stability test had to leave out invalid data. A frame that
// stands without that data gets no such message: with node 1's abscissa "A", members 2 and 3 still
// hang from the fixed node 4.
const std::string kLeftOut = " (la prova ha tralasciato i dati non validi)";

INSTANTIATE_TEST_SUITE_P(
    Check, Findings,
    testing::Values(
        FindingCase{"the stable portal", FixedPortalLines(), {}},
        // Values that must be numbers.
        FindingCase{"abscissa not a number",
                    Portal({{6, "A"}}),
                    {Error(6, "il nodo 1 ha l'ascissa \"A\", che non è un numero")}},
        FindingCase{"ordinate missing",
                    Portal({{10, ""}}),
                    {Error(10, "il nodo 2 non ha l'ordinata: serve un numero"),
                     Error(11, "il telaio è labile: il nodo 2 può traslare in direzione x" + kLeftOut),
                     Error(11, "il telaio è labile: il nodo 2 può traslare in direzione y" + kLeftOut),
                     Error(11, "il telaio è labile: il nodo 2 può ruotare" + kLeftOut)}},
        FindingCase{"restraint code too short",
                    Portal({{8, "11"}}),
                    {Error(8, "il nodo 1 ha il codice di vincolo \"11\": servono tre caratteri, ciascuno 0, 1 o C")}},
        FindingCase{"restraint code with a small c",
                    Portal({{17, "1c1"}}),
                    {Error(17, "il nodo 4 ha il codice di vincolo \"1c1\": servono tre caratteri, ciascuno 0, 1 o C")}},
        FindingCase{"spring constant not a number",
                    FileOfSketch(PortalOnSprings("MOLLA")),
                    {Error(9, "il nodo 1 ha la costante elastica \"MOLLA\", che non è un numero")}},
        FindingCase{"spring constant negative",
                    FileOfSketch(PortalOnSprings("-5")),
                    {Error(9, "il nodo 1 ha la costante elastica -5, ma deve essere positiva")}},
        FindingCase{"elastic modulus zero",
                    Portal({{18, "0"}}),
                    {Error(18, "il modulo elastico è 0, ma deve essere positivo"),
                     Warning(18,
                             "la prova di labilità non è stata eseguita: il modulo elastico non è un numero "
                             "positivo")}},
        FindingCase{"section base zero leaves every member out",
                    Portal({{20, ".0"}}),
                    {Error(11, "il telaio è labile: il nodo 2 può traslare in direzione x" + kLeftOut),
                     Error(11, "il telaio è labile: il nodo 2 può traslare in direzione y" + kLeftOut),
                     Error(11, "il telaio è labile: il nodo 2 può ruotare, e altri 3 moti liberi" + kLeftOut),
                     Error(20, "il tipo di sezione 1 ha la base .0, ma deve essere positiva")}},
        FindingCase{"section height not a number",
                    Portal({{21, "H"}}),
                    {Error(11, "il telaio è labile: il nodo 2 può traslare in direzione x" + kLeftOut),
                     Error(11, "il telaio è labile: il nodo 2 può traslare in direzione y" + kLeftOut),
                     Error(11, "il telaio è labile: il nodo 2 può ruotare, e altri 3 moti liberi" + kLeftOut),
                     Error(21, "il tipo di sezione 1 ha l'altezza \"H\", che non è un numero")}},
        FindingCase{"generic inertia negative",
                    FileOfSketch(PortalWithSection({"G", ".15", ".12", "-.003"})),
                    {Error(11, "il telaio è labile: il nodo 2 può traslare in direzione x" + kLeftOut),
                     Error(11, "il telaio è labile: il nodo 2 può traslare in direzione y" + kLeftOut),
                     Error(11, "il telaio è labile: il nodo 2 può ruotare, e altri 3 moti liberi" + kLeftOut),
                     Error(22, "il tipo di sezione 1 ha il momento d'inerzia -.003, ma deve essere positivo")}},
        FindingCase{
            "shape neither R nor G",
            FileOfSketch(PortalWithSection({"X", ".15", ".12", ".003"})),
            {Warning(19, "il tipo di sezione 1 ha la forma \"X\", che non è R né G: è letto come generico (G)")}},
        FindingCase{"member type neither T nor W",
                    FileOfSketch(PortalWithFirstMember({"1", "2", "Q", "1", "", ""})),
                    {Error(24, "l'asta 1 è di tipo \"Q\", ma i tipi di asta sono T e W")}},
        FindingCase{"foundation values",
                    FileOfSketch(FoundationBeams({"1", "2", "W", "1", "0", "abc"})),
                    {Error(23, "l'asta 1 ha la larghezza della sottobase 0, ma deve essere positiva"),
                     Error(24, "l'asta 1 ha la costante di sottofondo \"abc\", che non è un numero")}},
        FindingCase{"load case without loads",
                    PortalWithoutLoads(),
                    {Warning(34, "lo schema di carico 1 non ha nessun carico")}},
        FindingCase{"nodal load of zeros",
                    Portal({{37, " 0 "}}),
                    {Warning(37, "il carico concentrato 1 dello schema di carico 1 è nullo in ogni componente")}},
        FindingCase{"member load of zeros",
                    Portal({{42, " 0 "}}),
                    {Warning(41, "il carico distribuito 1 dello schema di carico 1 è nullo in ogni componente")}},
        // Geometry.
        FindingCase{"member from a node to itself",
                    Portal({{27, "2"}}),
                    {Error(27, "l'asta 2 collega il nodo 2 con se stesso")}},
        FindingCase{"member of no length",
                    Portal({{12, "0"}}),
                    {Warning(12, "il nodo 3 sta nello stesso punto del nodo 2"),
                     Error(27, "l'asta 2 collega i nodi 2 e 3, che stanno nello stesso punto")}},
        FindingCase{"last node at the point of another",
                    Portal({{16, "3"}}),
                    {Warning(15, "il nodo 4 sta nello stesso punto del nodo 3"),
                     Error(31, "l'asta 3 collega i nodi 3 e 4, che stanno nello stesso punto")}},
        FindingCase{"crossbeam naming a node twice",
                    FileOfSketch(TiedColumns({{2, 4, 2}})),
                    {Warning(20, "il traverso 1 nomina due volte il nodo 2")}},
        FindingCase{"node in two crossbeams, one of one node",
                    FileOfSketch(TiedColumns({{2, 4}, {4}})),
                    {Warning(21, "il traverso 2 nomina il nodo 4, già nel traverso 1"),
                     Warning(21, "il traverso 2 collega un solo nodo")}},
        FindingCase{"crossbeam not horizontal",
                    FileOfSketch(TiedColumns({{2, 4}}, "3.5")),
                    {Warning(19,
                             "il traverso 1 collega il nodo 4 (y = 3.5) al nodo 2 (y = 3), ma un traverso è "
                             "orizzontale")}}),
    [](const testing::TestParamInfo<FindingCase>& info) {
      // GoogleTest wants letters, digits and underscores in a test name, and each name once: "load
      // case without loads" becomes load_case_without_loads. Two texts that differ only in
      // punctuation would collide.
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The references among all findings, worded as CheckReferences words them.
TEST(Findings, TheReferencesAreAmongThemWordedAlike) {
  FrameLines lines;
  const FrameModel model = ReadLines(Portal({{30, "5"}, {36, " 9 "}}), lines);
  const std::vector<Finding> all = CheckFrame(model, lines);
  for (const Finding& reference : CheckReferences(model, lines)) {
    EXPECT_NE(std::find(all.begin(), all.end(), reference), all.end()) << reference.message;
  }
  // Without this count the loop above would pass on an empty list of references.
  EXPECT_EQ(CheckReferences(model, lines).size(), 2U);
}

}  // namespace
