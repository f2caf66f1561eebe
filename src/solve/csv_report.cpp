/*
 * Writes one load case as CSV rows: node displacements, reactions, member sections, then the
 * equilibrium residual. The Add functions walk the results and hand single values to one CsvRows,
 * which formats them and passes the text to the sink in chunks. The header line is separate, so
 * that a caller can write it once before several cases.
 */
#include "solve/csv_report.h"

#include "solve/report_numbers.h"
#include "solve/reported_sections.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// The remaining rows reach the sink when the chunked text is destroyed, so the sink must outlive
// this object and its text is complete only afterwards.
class CsvRows {
 public:
  CsvRows(int loadCase, ReportSink& sink) : loadCase_(std::to_string(loadCase)), chunked_(sink) {}
  // Fields are not quoted, so none may hold a comma, a quote or a line break. Case 2, node 3, ux =
  // 0.5 gives "2,nodo,3,,ux,0.5,m": x stays empty for values that belong to no section.
  void Add(const char* object, int number, const std::string& x, const char* quantity, double value,
           const char* unit) {
    std::string& text = chunked_.chunk();
    for (const std::string_view field : {std::string_view(loadCase_), std::string_view(object)}) {
      text.append(field);
      text.push_back(',');
    }
    text.append(std::to_string(number));
    text.push_back(',');
    text.append(x);
    text.push_back(',');
    text.append(quantity);
    text.push_back(',');
    text.append(ShortestNumber(value));
    text.push_back(',');
    text.append(unit);
    text.append(kLineEnd);
    // Called after a whole row, so a chunk handed on here ends at a row's end.
    chunked_.Next();
  }

 private:
  std::string loadCase_;
  ChunkedText chunked_;
};

void AddNodes(const CaseResults& results, CsvRows& rows) {
  const NumericFrame& frame = results.frame();
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    const NodeValues& u = results.displacement(i);
    rows.Add("nodo", i, "", "ux", u[0], "m");
    rows.Add("nodo", i, "", "uy", u[1], "m");
    rows.Add("nodo", i, "", "rz", u[2], "rad");
  }
  for (const Reaction& reaction : results.reactions()) {
    rows.Add("nodo", reaction.node, "", "Rx", reaction.values[0], "kN");
    rows.Add("nodo", reaction.node, "", "Ry", reaction.values[1], "kN");
    rows.Add("nodo", reaction.node, "", "Mz", reaction.values[2], "kN·m");
  }
}

// A "W" member without a foundation's moduli presses with none.
double SubgradeModulusOf(const NumericFrame& frame, int member) {
  const MemberFoundation* foundation = frame.FoundationOf(member);
  return foundation ? foundation->subgradeModulus : 0;
}

// A modulus of 20000 kN/m³ and a settlement of 0.002 m give p = 40 kN/m²; where the soil is in
// tension both are negative.
void AddSoil(int member, const SectionState& state, double subgradeModulus, CsvRows& rows) {
  const std::string x = ShortestNumber(state.x);
  const double w = Settlement(state);
  rows.Add("asta", member, x, "w", w, "m");
  rows.Add("asta", member, x, "p", subgradeModulus * w, "kN/m²");
}

void AddSection(int member, const SectionState& state, const NumericFrame& frame, CsvRows& rows) {
  const std::string x = ShortestNumber(state.x);
  rows.Add("asta", member, x, "N", state.normal, "kN");
  rows.Add("asta", member, x, "V", state.shear, "kN");
  rows.Add("asta", member, x, "M", state.moment, "kN·m");
  if (frame.member(member).kind == MemberKind::winkler) AddSoil(member, state, SubgradeModulusOf(frame, member), rows);
}

// Both ends and the section of the largest |M|; for a foundation member also
// the settlement and pressure where the settlement is largest.
void AddMembers(const CaseResults& results, CsvRows& rows) {
  const NumericFrame& frame = results.frame();
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const std::optional<MemberSections> sections = results.Sections(i);
    // A member without an element gets no rows at all.
    if (!sections) continue;
    const NumericMember& member = frame.member(i);
    const bool onFoundation = member.kind == MemberKind::winkler;
    for (const ReportedSection& s : ForceSections(*sections, results.load(i), onFoundation, sections->length()))
      AddSection(i, s.state, frame, rows);
    if (!onFoundation) continue;
    for (const ReportedSection& s : SettlementSections(*sections, sections->length())) {
      // AddSection has already written w and p at the ends, so only the inner section is added
      // here.
      if (s.place == SectionPlace::largestSettlement) AddSoil(i, s.state, SubgradeModulusOf(frame, i), rows);
    }
  }
}

// The residual belongs to no numbered object, so its number is 0.
void AddEquilibrium(const CaseResults& results, CsvRows& rows) {
  const Resultant residual = results.equilibrium().residual();
  rows.Add("equilibrio", 0, "", "Fx", residual.fx, "kN");
  rows.Add("equilibrio", 0, "", "Fy", residual.fy, "kN");
  rows.Add("equilibrio", 0, "", "Mz", residual.mz, "kN·m");
}

}  // namespace

std::string CsvReportHeader() { return std::string("caso,oggetto,numero,x,grandezza,valore,unita") + kLineEnd; }

void WriteCsvReportCase(const CaseResults& results, ReportSink& sink) {
  CsvRows rows(results.loadCase(), sink);
  AddNodes(results, rows);
  AddMembers(results, rows);
  AddEquilibrium(results, rows);
}

std::string CsvReportCase(const CaseResults& results) {
  TextSink sink;
  WriteCsvReportCase(results, sink);
  // WriteCsvReportCase has destroyed its rows by now, so the text is complete; the move avoids
  // copying it.
  return std::move(sink.text());
}
