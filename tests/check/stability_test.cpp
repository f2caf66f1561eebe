// The stiffness test: frames known to be stable give no finding; mechanisms
// are found, with a node and a direction of their free motion.
#include <gtest/gtest.h>

#include <ostream>

#include "check_fixtures.h"
#include "frame_sketch.h"

namespace {

// Builds small frames and compares everything the frame check says about them with the expected
// findings, text and line included. CheckSketch writes each sketch to an input file and reads it
// back, so an expected line is a line of that written file and moves when nodes, springs or
// crossbeams are added before it. The cases go from stable frames to mechanisms, then to the
// wording of each motion, to stiffnesses too far apart and to an unusable modulus. Many start from
// this portal, whose two feet, nodes 1 and 4, share one restraint code and one spring constant.
FrameSketch Portal(const std::string& feet, const std::string& spring = "") {
  return {{{"0", "0", feet, spring}, {"0", "3", "000", ""}, {"4", "3", "000", ""}, {"4", "0", feet, spring}},
          {},
          {Beam(1, 2), Beam(2, 3), Beam(3, 4)}};
}

// A column fixed at its foot (nodes 1, 2) and one pinned at both ends (3, 4).
FrameSketch LeaningColumn() {
  // The crossbeam ties the top of the pinned column, node 4, to the top of the fixed one, node 2.
  // It is all that keeps member 2 from turning about its foot at (5; 0).
  return {{{"0", "0", "111", ""}, {"0", "3", "000", ""}, {"5", "0", "110", ""}, {"5", "3", "000", ""}},
          {{2, 4}},
          {Beam(1, 2), Beam(3, 4)}};
}

struct StableCase {
  const char* what;
  FrameSketch frame;
};
// GoogleTest finds this by the type's namespace and prints the case's words on a failure; without
// it the struct would be dumped as bytes.
void PrintTo(const StableCase& stable, std::ostream* out) { *out << stable.what; }

class StableFrames : public testing::TestWithParam<StableCase> {};

// Comparing with an empty list, rather than asking whether it is empty, prints the unwanted
// findings on a failure. Warnings count as well, so these frames must also pass as well
// conditioned.
TEST_P(StableFrames, GiveNoFinding) { EXPECT_EQ(CheckSketch(GetParam().frame), std::vector<Finding>{}); }

// The section list is replaced, not extended: the beams name section 1, which is then the given
// section. The frame comes by value, so the caller's sketch stays as it was.
FrameSketch Scaled(FrameSketch frame, const std::string& modulus, const Section& section) {
  frame.elasticModulus = modulus;
  frame.sections = {section};
  return frame;
}

// The very stiff and very soft portals change the stiffness of all their members together, so a
// fixed threshold on stiffness would misjudge one of them. The slender frame joins members 40 and
// .5 long, a bending stiffness ratio of 80 cubed, about 5.1E+05, which must still pass without a
// warning.
INSTANTIATE_TEST_SUITE_P(
    Check, StableFrames,
    testing::Values(
        StableCase{"portal fixed at its feet", Portal("111")}, StableCase{"portal pinned at its feet", Portal("110")},
        StableCase{"beam on a pin and a roller", {{{"0", "0", "110", ""}, {"6", "0", "010", ""}}, {}, {Beam(1, 2)}}},
        StableCase{"leaning column held by a crossbeam", LeaningColumn()},
        StableCase{"beam on a Winkler foundation held sideways once",
                   {{{"0", "0", "100", ""}, {"2", "0", "000", ""}, {"5", "0", "000", ""}},
                    {},
                    {FoundationBeam(1, 2), FoundationBeam(2, 3)}}},
        StableCase{"portal on springs alone", Portal("CCC", "25000")},
        StableCase{"beam on springs at both ends",
                   {{{"0", "0", "CC0", "1E+12"}, {"6", "0", "CC0", ".001"}}, {}, {Beam(1, 2)}}},
        StableCase{"very stiff portal", Scaled(Portal("110"), "1E+12", {"R", "50", "80", ""})},
        StableCase{"very soft portal", Scaled(Portal("110"), ".001", {"G", ".0001", ".0001", "1E-09"})},
        StableCase{
            "slender tall frame",
            Scaled({{{"0", "0", "111", ""}, {"0", "40", "000", ""}, {"0", "80", "000", ""}, {".5", "80", "000", ""}},
                    {},
                    {Beam(1, 2), Beam(2, 3), Beam(3, 4)}},
                   "21000", {"R", ".05", ".05", ""})}),
    [](const testing::TestParamInfo<StableCase>& info) {
      std::string name = info.param.what;
      // Names must also stay distinct once every other character has become an underscore, or
      // GoogleTest refuses the suite.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

struct MechanismCase {
  const char* what;
  FrameSketch frame;
  std::vector<Finding> expected;
};
void PrintTo(const MechanismCase& mechanism, std::ostream* out) { *out << mechanism.what; }

// Ends each motion finding when a member had to be skipped, but not the finding about the bad
// number itself. In the case that uses it, member 2 still names node 3, so no warning calls that
// node unconnected although all its three motions are free. Being a std::string, it can be added
// to a literal with +.
const std::string kLeftOut = " (la prova ha tralasciato i dati non validi)";

class Mechanisms : public testing::TestWithParam<MechanismCase> {};

// A motion is reported at the restraint code of one node of the moving body, so the expected line
// also fixes which node is chosen. One free motion gives one finding: two pinned columns tied by a
// crossbeam can only turn together, hence a single error for member 1 that names member 2 along
// with it.
TEST_P(Mechanisms, AreFoundWithANodeAndADirection) {
  EXPECT_EQ(CheckSketch(GetParam().frame), GetParam().expected);
}

FrameSketch WithoutCrossbeams(FrameSketch frame) {
  frame.crossbeams.clear();
  return frame;
}

FrameSketch WithLooseNode(FrameSketch frame) {
  frame.nodes.push_back({"9", "9", "000", ""});
  return frame;
}

// Node i's restraint code stands on line 5 + 3 i when no node before it has a
// spring constant.
INSTANTIATE_TEST_SUITE_P(
    Check, Mechanisms,
    testing::Values(
        MechanismCase{"leaning column without its crossbeam", WithoutCrossbeams(LeaningColumn()),
                      {Error(14, "il telaio è labile: l'asta 2 può ruotare attorno al punto (5; 0), il nodo 3")}},
        MechanismCase{"portal on rollers", Portal("010"),
                      {Error(8, "il telaio è labile: il corpo formato dalle aste 1–3 può traslare in direzione x")}},
        MechanismCase{"stiff portal on rollers", Scaled(Portal("010"), "1E+12", {"R", "50", "80", ""}),
                      {Error(8, "il telaio è labile: il corpo formato dalle aste 1–3 può traslare in direzione x")}},
        MechanismCase{"beam on one pin", {{{"0", "0", "110", ""}, {"6", "0", "000", ""}}, {}, {Beam(1, 2)}},
                      {Error(8, "il telaio è labile: l'asta 1 può ruotare attorno al punto (0; 0), il nodo 1")}},
        MechanismCase{"a node nothing connects", WithLooseNode(Portal("111")),
                      {Warning(18, "il nodo 5 non è collegato da nessuna asta"),
                       Error(20, "il telaio è labile: il nodo 5 può traslare in direzione x"),
                       Error(20, "il telaio è labile: il nodo 5 può traslare in direzione y"),
                       Error(20, "il telaio è labile: il nodo 5 può ruotare")}},
        // Three free motions, one finding each.
        MechanismCase{"no restraint at all", Portal("000"),
                      {Error(8, "il telaio è labile: il corpo formato dalle aste 1–3 può traslare in direzione x"),
                       Error(8, "il telaio è labile: il corpo formato dalle aste 1–3 può traslare in direzione y"),
                       Error(8, "il telaio è labile: il corpo formato dalle aste 1–3 può ruotare attorno al punto "
                                "(0; 0), il nodo 1")}},
        MechanismCase{"a crossbeam that turns a column into a mechanism",
                      {{{"0", "0", "110", ""}, {"0", "3", "000", ""}, {"5", "0", "110", ""}, {"5", "3", "000", ""}},
                       {{2, 4}},
                       {Beam(1, 2), Beam(3, 4)}},
                      {Error(8, "il telaio è labile: l'asta 1 può ruotare attorno al punto (0; 0), il nodo 1, "
                                "insieme all'asta 2")}},
        MechanismCase{"a member left out for its bad node leaves a mechanism",
                      {{{"0", "0", "111", ""}, {"0", "3", "000", ""}, {"4", "3", "000", ""}},
                       {},
                       {Beam(1, 2), {"3", "X", "T", "1", "", ""}}},
                      {Error(14, "il telaio è labile: il nodo 3 può traslare in direzione x" + kLeftOut),
                       Error(14, "il telaio è labile: il nodo 3 può traslare in direzione y" + kLeftOut),
                       Error(14, "il telaio è labile: il nodo 3 può ruotare" + kLeftOut),
                       Error(24, "l'asta 2 collega il nodo \"X\", che non è un numero")}}),
    [](const testing::TestParamInfo<MechanismCase>& info) {
      std::string name = info.param.what;
      for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Node i's restraint code stands on line 5 + 3 i when no node before it has a
// spring constant; the members follow the nodes, the modulus and the section.
FrameSketch LooseNodes(int count) {
  // Only the first three fields are given; the modulus and the section keep their defaults.
  FrameSketch frame{{{"0", "0", "111", ""}, {"4", "0", "000", ""}}, {}, {Beam(1, 2)}};
  for (int k = 0; k < count; ++k) frame.nodes.push_back({std::to_string(10 + k), "5", "000", ""});
  return frame;
}

TEST(Stability, AFewFreeMotionsAreNamedAndTheRestCounted) {
  EXPECT_EQ(CheckSketch(LooseNodes(2)),
            (std::vector<Finding>{Warning(12, "il nodo 3 non è collegato da nessuna asta"),
                                  Error(14, "il telaio è labile: il nodo 3 può traslare in direzione x"),
                                  Error(14, "il telaio è labile: il nodo 3 può traslare in direzione y"),
                                  Error(14, "il telaio è labile: il nodo 3 può ruotare, e altri 3 moti liberi"),
                                  Warning(15, "il nodo 4 non è collegato da nessuna asta")}));
}

struct WordsCase {
  const char* what;
  FrameSketch frame;
  std::vector<Finding> expected;
};
void PrintTo(const WordsCase& words, std::ostream* out) { *out << words.what; }

class MotionWords : public testing::TestWithParam<WordsCase> {};

TEST_P(MotionWords, SayHowTheBodyMoves) { EXPECT_EQ(CheckSketch(GetParam().frame), GetParam().expected); }

// The centre of rotation follows from the supports: a node held in y moves along x, so the centre
// lies straight above or below it, and a node held in x puts it level with that node. Supports at
// (0; 0) and (6; 2) thus give (0; 2), where no node is named. A body held against turning has no
// centre and gets two translations. Three members in a row are written as a range, 1–3, but 1, 2
// and 4 are listed; member 3 there hangs on a fixed node and is no part of the body.
INSTANTIATE_TEST_SUITE_P(
    Check, MotionWords,
    testing::Values(
        WordsCase{"a sloping foundation beam slides along itself",
                  {{{"0", "0", "000", ""}, {"5", ".03", "000", ""}, {"10", ".06", "000", ""}},
                   {},
                   {FoundationBeam(1, 2), FoundationBeam(2, 3)}},
                  {Error(8, "il telaio è labile: il corpo formato dalle aste 1 e 2 può traslare lungo l'asta 1")}},
        WordsCase{"a lone sloping foundation beam slides along its own axis",
                  {{{"0", "0", "000", ""}, {"5", ".03", "000", ""}}, {}, {FoundationBeam(1, 2)}},
                  {Error(8, "il telaio è labile: l'asta 1 può traslare lungo il proprio asse")}},
        WordsCase{"a level foundation beam slides along x",
                  {{{"0", "0", "000", ""}, {"5", "0", "000", ""}}, {}, {FoundationBeam(1, 2)}},
                  {Error(8, "il telaio è labile: l'asta 1 può traslare in direzione x")}},
        WordsCase{"supports whose lines meet beside the nodes",
                  {{{"0", "0", "010", ""}, {"6", "2", "100", ""}}, {}, {Beam(1, 2)}},
                  {Error(8, "il telaio è labile: l'asta 1 può ruotare attorno al punto (0; 2)")}},
        WordsCase{"a beam on a pin whose other end slides across it",
                  {{{"0", "0", "110", ""}, {"3", "4", "000", ""}}, {}, {Beam(1, 2)}},
                  {Error(8, "il telaio è labile: l'asta 1 può ruotare attorno al punto (0; 0), il nodo 1")}},
        WordsCase{"a node alone held sideways",
                  {{{"0", "0", "111", ""}, {"4", "0", "000", ""}, {"9", "9", "100", ""}}, {}, {Beam(1, 2)}},
                  {Warning(12, "il nodo 3 non è collegato da nessuna asta"),
                   Error(14, "il telaio è labile: il nodo 3 può traslare in direzione y"),
                   Error(14, "il telaio è labile: il nodo 3 può ruotare")}},
        WordsCase{"a body held against turning slides both ways",
                  {{{"0", "0", "001", ""}, {"3", "0", "000", ""}, {"3", "3", "000", ""}}, {}, {Beam(1, 2), Beam(2, 3)}},
                  {Error(8, "il telaio è labile: il corpo formato dalle aste 1 e 2 può traslare in direzione x"),
                   Error(8, "il telaio è labile: il corpo formato dalle aste 1 e 2 può traslare in direzione y")}},
        WordsCase{"a body of members not one after the other",
                  {{{"0", "0", "001", ""}, {"3", "0", "000", ""}, {"6", "0", "000", ""}, {"10", "0", "111", ""},
                    {"13", "0", "000", ""}, {"6", "3", "000", ""}},
                   {},
                   {Beam(1, 2), Beam(2, 3), Beam(4, 5), Beam(3, 6)}},
                  {Error(8, "il telaio è labile: il corpo formato dalle aste 1, 2 e 4 può traslare in direzione x"),
                   Error(8, "il telaio è labile: il corpo formato dalle aste 1, 2 e 4 può traslare in direzione y")}}),
    [](const testing::TestParamInfo<WordsCase>& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Stable frames whose stiffnesses are too far apart for single precision get
// one warning, never the error.
TEST(Stability, StiffnessesFarApartAreAWarning) {
  // Member 2 is only .002 long. The expected ratio agrees with its 12EI/L^3 over the EA/L of
  // member 1: with the default .3 by .5 section, I = .003125 and A = .15, so .0375 / 8E-09 =
  // 4.69E+06 against .15 / 6 = .025, or 1.9E+08; E cancels out.
  const FrameSketch shortTip{
      {{"0", "0", "111", ""}, {"6", "0", "000", ""}, {"6.002", "0", "000", ""}}, {}, {Beam(1, 2), Beam(2, 3)}};
  EXPECT_EQ(CheckSketch(shortTip),
            (std::vector<Finding>{Warning(23, "il telaio è mal condizionato: al nodo 2 l'asta 2 è 1.9E+08 volte più "
                                              "rigida dell'asta 1, e un'analisi in precisione singola ne perderebbe "
                                              "le cifre")}));
  // The .0001 long member 3 lies between two ordinary ones and is far stiffer than either, yet one
  // warning is expected, at its first node.
  const FrameSketch shortSegment{{{"0", "0", "110", ""},
                                  {"0", "3", "000", ""},
                                  {"2", "3", "000", ""},
                                  {"2.0001", "3", "000", ""},
                                  {"4", "3", "000", ""},
                                  {"4", "0", "110", ""}},
                                 {},
                                 {Beam(1, 2), Beam(2, 3), Beam(3, 4), Beam(4, 5), Beam(5, 6)}};
  const std::vector<Finding> segment = CheckSketch(shortSegment);
  // Stops the test here if the count is wrong, since the next lines index the first finding.
  ASSERT_EQ(segment.size(), 1U);
  EXPECT_EQ(segment[0].level, FindingLevel::warning);
  EXPECT_TRUE(segment[0].message.starts_with("il telaio è mal condizionato: al nodo 3 l'asta 3 è ")) << segment[0].message;
  // The constant .001 under a like beam is among the stable cases; at 1E-05, a hundred times
  // softer, the warning must come. Both springs are equally soft, but only node 1 is named, at the
  // line of its constant just below its restraint code.
  const FrameSketch softSprings{{{"0", "0", "CC0", "1E-05"}, {"6", "0", "CC0", "1E-05"}}, {}, {Beam(1, 2)}};
  const std::vector<Finding> springs = CheckSketch(softSprings);
  ASSERT_EQ(springs.size(), 1U);
  EXPECT_EQ(springs[0], Warning(9, "il telaio è mal condizionato: al nodo 1 la molla è 3.6E+08 volte più cedevole "
                                   "dell'asta 1, e un'analisi in precisione singola ne perderebbe le cifre"));
}

// The test needs the elastic modulus; without it, it says so.
TEST(Stability, AModulusThatIsNoNumberStopsTheTest) {
  // On these rollers the portal is a mechanism, so the lack of that error below shows that the
  // stiffness test was not run.
  FrameSketch frame = Portal("010");
  frame.elasticModulus = "ACCIAIO";
  EXPECT_EQ(
      CheckSketch(frame),
      (std::vector<Finding>{
          Error(18, "il modulo elastico \"ACCIAIO\" non è un numero"),
          Warning(18, "la prova di labilità non è stata eseguita: il modulo elastico non è un numero positivo")}));
}

}  // namespace
