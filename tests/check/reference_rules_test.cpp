// Dangling references: numbers of nodes, sections and members that name no record.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "check_fixtures.h"

namespace {

// Checks that a number naming no node, section or member is reported, with its exact text, at the
// line where the number stands. Each case changes a few lines of a valid portal file, reads it
// into a model together with its table of lines, and hands both to CheckReferences alone. The
// whole list is compared, so an extra, absent or misordered finding fails too. A separate test
// spells out its own file for a crossbeam and an empty section table.
struct ReferenceCase {
  const char* what;
  std::map<int, std::string> changes;
  std::vector<Finding> expected;
};

void PrintTo(const ReferenceCase& reference, std::ostream* out) { *out << reference.what; }

class References : public testing::TestWithParam<ReferenceCase> {};

TEST_P(References, AreFoundAtTheLineOfTheNumber) {
  FrameLines lines;
  const FrameModel model = ReadLines(WithLines(FixedPortalLines(), GetParam().changes), lines);
  EXPECT_EQ(CheckReferences(model, lines), GetParam().expected);
}

// The keys are line numbers of the portal file, where each member takes four lines from 22 on:
// member 2 has its ends on 26 and 27 and its section on 29. A line added there shifts the keys and
// the expected lines alike.
INSTANTIATE_TEST_SUITE_P(
    Check, References,
    testing::Values(
        ReferenceCase{"the stable portal", {}, {}},
        ReferenceCase{"member end past the nodes", {{27, "31"}},
                      {Error(27, "l'asta 2 collega il nodo 31, ma i nodi sono 4")}},
        ReferenceCase{"member end 0", {{22, "0"}}, {Error(22, "l'asta 1 collega il nodo 0, ma i nodi sono 4")}},
        ReferenceCase{"member end not whole", {{22, "1.5"}},
                      {Error(22, "l'asta 1 collega il nodo 1.5, che non è un numero intero")}},
        ReferenceCase{"member end not a number", {{30, "TRE"}},
                      {Error(30, "l'asta 3 collega il nodo \"TRE\", che non è un numero")}},
        ReferenceCase{"section past the sections", {{29, "2"}},
                      {Error(29, "l'asta 2 ha il tipo di sezione 2, ma il tipo di sezione è uno solo")}},
        ReferenceCase{"loaded node past the nodes", {{36, " 5 "}},
                      {Error(36, "il carico concentrato 1 dello schema di carico 1 è sul nodo 5, ma i nodi sono 4")}},
        ReferenceCase{"loaded member past the members", {{40, " 4 "}},
                      {Error(40, "il carico distribuito 1 dello schema di carico 1 è sull'asta 4, ma le aste sono 3")}},
        ReferenceCase{"two faults, in file order", {{40, "-1 "}, {23, "9"}},
                      {Error(23, "l'asta 1 collega il nodo 9, ma i nodi sono 4"),
                       Error(40, "il carico distribuito 1 dello schema di carico 1 è sull'asta -1, ma le aste sono 3")}}),
    [](const testing::TestParamInfo<ReferenceCase>& info) {
      std::string name = info.param.what;
      // GoogleTest takes only letters, digits and underscores in a test name; the cast is needed
      // because isalnum is undefined for negative chars.
      for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// A crossbeam that names a node that is gone, and a frame without sections.
TEST(References, CrossbeamNodesAndEmptyTables) {
  const std::vector<std::string> file = {
      "TRAVERSO",  " 2 ", " 1 ", " 1 ", " 0 ",  // 1-5
      "0", "0", "111", "0", "3", "100",         // 6-11: nodes 1 and 2
      " 2 ", " 3 ", " 0 ",                      // 12-14: crossbeam 1
      "21000",                                  // 15
      "1", "2", "T", "1",                       // 16-19: member 1, its section missing
      " 0 ", " 0 ",                             // 20-21
  };
  FrameLines lines;
  const FrameModel model = ReadLines(file, lines);
  EXPECT_EQ(CheckReferences(model, lines),
            (std::vector<Finding>{Error(13, "il traverso 1 collega il nodo 3, ma i nodi sono 2"),
                                  Error(19, "l'asta 1 ha il tipo di sezione 1, ma non ci sono tipi di sezione")}));
}

}  // namespace
