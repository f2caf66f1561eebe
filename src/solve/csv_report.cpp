#include "solve/csv_report.h"

#include "solve/report_numbers.h"
#include "solve/reported_sections.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

class CsvRows {
 public:
  explicit CsvRows(int loadCase) : loadCase_(std::to_string(loadCase)) {}
  void Add(const char* object, int number, const std::string& x, const char* quantity, double value,
           const char* unit) {
    text_ += loadCase_ + "," + object + "," + std::to_string(number) + "," + x + "," + quantity + "," +
             ShortestNumber(value) + "," + unit + kLineEnd;
  }
  std::string& text() { return text_; }

 private:
  std::string loadCase_;
  std::string text_;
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

void AddSoil(int member, const SectionState& state, const NumericMember& numeric, CsvRows& rows) {
  const std::string x = ShortestNumber(state.x);
  const double w = Settlement(state);
  rows.Add("asta", member, x, "w", w, "m");
  rows.Add("asta", member, x, "p", numeric.subgradeModulus.value_or(0) * w, "kN/m²");
}

void AddSection(int member, const SectionState& state, const NumericMember& numeric, CsvRows& rows) {
  const std::string x = ShortestNumber(state.x);
  rows.Add("asta", member, x, "N", state.normal, "kN");
  rows.Add("asta", member, x, "V", state.shear, "kN");
  rows.Add("asta", member, x, "M", state.moment, "kN·m");
  if (numeric.kind == MemberKind::winkler) AddSoil(member, state, numeric, rows);
}

// Both ends and the section of the largest |M|; for a foundation member also
// the settlement and pressure where the settlement is largest.
void AddMembers(const CaseResults& results, CsvRows& rows) {
  const NumericFrame& frame = results.frame();
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const std::optional<MemberSections> sections = results.Sections(i);
    if (!sections) continue;
    const NumericMember& member = frame.member(i);
    const bool onFoundation = member.kind == MemberKind::winkler;
    for (const ReportedSection& s : ForceSections(*sections, results.load(i), onFoundation, sections->length()))
      AddSection(i, s.state, member, rows);
    if (!onFoundation) continue;
    for (const ReportedSection& s : SettlementSections(*sections, sections->length())) {
      if (s.place == SectionPlace::largestSettlement) AddSoil(i, s.state, member, rows);
    }
  }
}

void AddEquilibrium(const CaseResults& results, CsvRows& rows) {
  const Resultant residual = results.equilibrium().residual();
  rows.Add("equilibrio", 0, "", "Fx", residual.fx, "kN");
  rows.Add("equilibrio", 0, "", "Fy", residual.fy, "kN");
  rows.Add("equilibrio", 0, "", "Mz", residual.mz, "kN·m");
}

}  // namespace

std::string CsvReportHeader() { return std::string("caso,oggetto,numero,x,grandezza,valore,unita") + kLineEnd; }

std::string CsvReportCase(const CaseResults& results) {
  CsvRows rows(results.loadCase());
  AddNodes(results, rows);
  AddMembers(results, rows);
  AddEquilibrium(results, rows);
  return std::move(rows.text());
}
