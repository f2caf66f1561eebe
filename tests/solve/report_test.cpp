// The two forms of the report: numbers that read back exactly, the CSV rows of
// each member's sections, and the text's tables in the report's units.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "numeric_sketch.h"
#include "solve/csv_report.h"
#include "solve/report_numbers.h"
#include "solve/text_report.h"

namespace {

// The samples reach to the ends of the range: 5e-324 is the smallest positive double, and 0.1 and
// 1.0 / 3 have no exact binary form. Each text is parsed again with from_chars, which takes a
// decimal point in any locale, and must give an equal double with no tolerance.
TEST(ReportNumbers, TheShortestFormReadsBackAsTheSameDouble) {
  const double values[] = {0.1, -2.5e-7, 1e300, 5e-324, 123456789.123, 1.0 / 3, -7.7184e-3, 90};
  for (const double value : values) {
    const std::string text = ShortestNumber(value);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, value) << text;
    // A comma would cut the value into two fields of a CSV row.
    EXPECT_EQ(text.find(','), std::string::npos) << text;
  }
  EXPECT_EQ(ShortestNumber(90), "90");
  // Negative zero loses its sign. The texts have to be compared for this, since -0.0 == 0 holds
  // for doubles.
  EXPECT_EQ(ShortestNumber(-0.0), "0");
  EXPECT_EQ(SignificantNumber(-7.71840123, 5), "-7.7184");
  // Zeros after the point are not significant digits: 0.000123456 keeps 1234 and rounds 56 up to
  // 6.
  EXPECT_EQ(SignificantNumber(0.000123456, 5), "0.00012346");
}

// Cuts at CR LF first and then at each comma; quoted fields are not understood. A last row without
// CR LF fails the test and ends the loop, which could not advance past it.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a row without CR LF";
    if (end == std::string::npos) break;
    std::vector<std::string>& row = rows.emplace_back();
    std::stringstream line(text.substr(start, end - start));
    for (std::string field; std::getline(line, field, ',');) row.push_back(field);
    // getline yields nothing after a closing comma, so "a,b," would give two fields; the empty
    // third is put back here.
    if (text[end - 1] == ',') row.emplace_back();
    start = end + 2;
  }
  return rows;
}

// A simply supported beam under a uniform load beside a foundation beam.
NumericSketch TwoBeams() {
  // Nodes and members are numbered from 1 in the order of the calls. Node 3 is held only
  // horizontally and node 4 not at all, so the ground alone carries the second beam's load.
  NumericSketch s;
  s.Node(0, 0, "110");
  s.Node(6, 0, "010");
  s.Node(0, -1, "100");
  s.Node(4, -1);
  s.Beam(1, 2);
  s.Foundation(3, 4, 24000);
  s.MemberLoad(1, 0, -12);
  s.MemberLoad(2, 0, -30);
  return s;
}

TEST(CsvReport, EveryValueOnItsOwnRowAndExactly) {
  const NumericSketch sketch = TwoBeams();
  const LinearAnalysis analysis(sketch.frame());
  const CaseResults results = SolveAll(analysis).front();
  const auto rows = CsvRows(CsvReportHeader() + CsvReportCase(results));
  ASSERT_EQ(rows.front(), (std::vector<std::string>{"caso", "oggetto", "numero", "x", "grandezza", "valore", "unita"}));
  std::map<std::string, double> value;  // "oggetto numero x grandezza"
  // Row 0 is the header, checked above.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 7u) << r;
    EXPECT_EQ(rows[r][0], "1");
    double v = 0;
    const std::string& text = rows[r][5];
    std::from_chars(text.data(), text.data() + text.size(), v);
    // A node's row has an empty x, hence the two blanks in keys such as "nodo 2  uy".
    value[rows[r][1] + " " + rows[r][2] + " " + rows[r][3] + " " + rows[r][4]] = v;
  }
  EXPECT_EQ(value.at("nodo 2  uy"), results.displacement(2)[1]);
  // Half of the load on the beam: 12 × 6 / 2 = 36 kN.
  EXPECT_EQ(value.at("nodo 1  Ry"), 36);
  EXPECT_EQ(value.count("nodo 4  Rx"), 0u) << "node 4 holds nothing";
  // The loaded beam: both ends and midspan, where |M| is largest.
  EXPECT_EQ(value.at("asta 1 3 M"), results.Sections(1)->At(3).moment);
  // By hand qL²/8 = 12 × 6² / 8 = 54. The line above compares with the solver's own double and so
  // needs no tolerance.
  EXPECT_NEAR(value.at("asta 1 3 M"), 54, 1e-9);
  // The foundation beam: settlement and pressure (24000 kN/m³ × w) at its sections.
  const double w = -results.Sections(2)->At(0).across;
  // The settlement is reported positive downwards, the opposite sign of `across`.
  EXPECT_EQ(value.at("asta 2 0 w"), w);
  EXPECT_EQ(value.at("asta 2 0 p"), 24000 * w);
  EXPECT_EQ(value.count("asta 2 4 p"), 1u);
  EXPECT_NEAR(value.at("equilibrio 0  Fy"), 0, 1e-9);
}

TEST(TextReport, TablesInTheReportsUnits) {
  NumericSketch s;
  s.Node(0, 0, "111");
  s.Node(6, 0);
  s.Beam(1, 2);
  s.NodalLoad(2, 0, -10);
  const LinearAnalysis analysis(s.frame());
  const std::string text = TextReportCase(SolveAll(analysis).front(), 1);
  std::size_t at = 0;
  for (const char* title : {"SCHEMA DI CARICO 1 DI 1", "SPOSTAMENTI NODALI", "REAZIONI VINCOLARI",
                            "SOLLECITAZIONI NELLE ASTE", "EQUILIBRIO"}) {
    // Each search starts where the last title was found, so the titles must also come in this
    // order.
    const std::size_t found = text.find(title, at);
    ASSERT_NE(found, std::string::npos) << title;
    at = found;
  }
  // The tip: PL³/3EI + PL/GAs = 7.7184 mm down, PL²/2EI = 1.92 mrad clockwise.
  EXPECT_NE(text.find("     2             0       -7.7184         -1.92\n"), std::string::npos) << text;
  // The frame has no foundation beam, so the table of ground pressures is left out.
  EXPECT_EQ(text.find("PRESSIONI SUL TERRENO"), std::string::npos);
}

}  // namespace
