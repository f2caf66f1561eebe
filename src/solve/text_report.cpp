/*
 * Lays out the text report: a header written once, then one section per load case with
 * displacements, reactions, member forces, soil pressures and equilibrium. Each section fills a
 * TextTable from the case's results and the numeric frame, and the table does the alignment and
 * rounding on its way to the sink. Values are kept in metres, radians and kilonewtons until a row
 * is made, where lengths and rotations are scaled for display. The order of the calls fixes the
 * order of the report and the blank lines between its tables.
 */
#include "solve/text_report.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "solve/report_numbers.h"
#include "solve/reported_sections.h"
#include "solve/text_table.h"

namespace {

constexpr double kMilli = 1000;  // m to mm, rad to mrad
const std::string kRule(72, '=');

const char* PlaceWords(SectionPlace place) {
  switch (place) {
    case SectionPlace::start: return "inizio";
    case SectionPlace::end: return "fine";
    case SectionPlace::largestMoment: return "max |M|";
    case SectionPlace::largestSettlement: return "max |w|";
  }
  return "";
}

// The code as the file writes it, from a table of the 27 codes.
const char* CodeText(const RestraintCode& code) {
  // Built on the first call and kept for the whole run: a TableCell holds only the pointer, so the
  // text must outlive the table. The fourth character of each entry stays zero and ends the
  // string.
  static const auto kCodes = [] {
    std::array<std::array<char, 4>, 27> codes{};
    for (std::size_t k = 0; k < codes.size(); ++k) {
      // Writes k in base 3 from the right, with C for the digit 2: k = 5 gives 2, then 1, then 0,
      // hence "01C".
      for (std::size_t p = 0, rest = k; p < 3; ++p, rest /= 3) codes[k][2 - p] = "01C"[rest % 3];
    }
    return codes;
  }();
  std::size_t index = 0;
  for (const Direction direction : kDirections) {
    const Hold hold = code.at(direction);
    // The inverse of the table's numbering, first direction heaviest: fixed, free, spring gives 1,
    // then 3, then 11, and entry 11 reads "10C". An index within the 27 entries needs exactly
    // three directions.
    index = 3 * index + (hold == Hold::fixed ? 1 : hold == Hold::spring ? 2 : 0);
  }
  return kCodes[index].data();
}

void Displacements(const CaseResults& results, const NumericFrame& frame, ReportSink& sink) {
  TextTable table({"nodo", "ux [mm]", "uy [mm]", "rz [mrad]"});
  table.Reserve(static_cast<std::size_t>(frame.nodeCount()));
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    // Nodes and members are numbered from 1 here, not from 0. One factor serves both the two
    // lengths and the rotation.
    const NodeValues& u = results.displacement(i);
    table.AddRow({i, u[0] * kMilli, u[1] * kMilli, u[2] * kMilli});
  }
  table.Write("SPOSTAMENTI NODALI", sink);
}

void Reactions(const CaseResults& results, const NumericFrame& frame, ReportSink& sink) {
  TextTable table({"nodo", "vincolo", "Rx [kN]", "Ry [kN]", "Mz [kN·m]"});
  table.Reserve(results.reactions().size());
  // The restraint is dereferenced without a test, so each reaction must belong to a node that has
  // one.
  for (const Reaction& reaction : results.reactions())
    table.AddRow({reaction.node, CodeText(*frame.node(reaction.node).restraint), reaction.values[0],
                  reaction.values[1], reaction.values[2]});
  if (table.empty()) {
    sink.Write("REAZIONI VINCOLARI\n  nessun nodo vincolato\n");
  } else {
    table.Write("REAZIONI VINCOLARI", sink);
  }
}

const char* KindText(const NumericMember& member) { return member.kind == MemberKind::winkler ? "W" : "T"; }

void MemberForces(const CaseResults& results, const NumericFrame& frame, ReportSink& sink) {
  TextTable table({"asta", "tipo", "sezione", "x [m]", "N [kN]", "V [kN]", "M [kN·m]"});
  table.Reserve(2 * static_cast<std::size_t>(frame.memberCount()));  // more rows for loaded members
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const std::optional<MemberSections> sections = results.Sections(i);
    // A member without sections in this case gets no row at all, so the numbers in the first
    // column may skip.
    if (!sections) continue;
    const NumericMember& member = frame.member(i);
    bool first = true;
    for (const ReportedSection& s : ForceSections(*sections, results.load(i), member.kind == MemberKind::winkler,
                                                  sections->length())) {
      // Number and kind stand only on the member's first row, so the rows below read as one group.
      // The blank is a text cell, because an int cell would print a digit.
      table.AddRow({first ? TableCell(i) : TableCell(""), first ? KindText(member) : "", PlaceWords(s.place),
                    s.state.x, s.state.normal, s.state.shear, s.state.moment});
      first = false;
    }
  }
  table.Write("SOLLECITAZIONI NELLE ASTE", sink);
}

void SoilPressures(const CaseResults& results, const NumericFrame& frame, ReportSink& sink) {
  TextTable table({"asta", "sezione", "x [m]", "w [mm]", "p [kN/m²]"});
  for (int i = 1; i <= frame.memberCount(); ++i) {
    const MemberFoundation* foundation = frame.FoundationOf(i);
    // Members without a foundation are passed over before their sections are asked for.
    if (!foundation) continue;
    const std::optional<MemberSections> sections = results.Sections(i);
    if (!sections) continue;
    bool first = true;
    for (const ReportedSection& s : SettlementSections(*sections, sections->length())) {
      const double w = Settlement(s.state);
      // The pressure needs w in metres; only the displayed column is scaled. With w = 0.002 and a
      // modulus of 10000 the row shows 2 mm and 20 kN/m².
      table.AddRow({first ? TableCell(i) : TableCell(""), PlaceWords(s.place), s.state.x, w * kMilli,
                    foundation->subgradeModulus * w});
      first = false;
    }
  }
  // The separating blank line is written here and not by the caller, so a frame with no soil rows
  // shows neither a title nor a double gap.
  if (table.empty()) return;
  sink.Write("\n");
  table.Write("PRESSIONI SUL TERRENO", sink);
}

void Equilibrium(const CaseResults& results, bool withSoil, ReportSink& sink) {
  const CaseEquilibrium& e = results.equilibrium();
  TextTable table({"", "Fx [kN]", "Fy [kN]", "Mz [kN·m]"});
  table.AddRow({"carichi", e.loads.fx, e.loads.fy, e.loads.mz});
  table.AddRow({"reazioni vincolari", e.reactions.fx, e.reactions.fy, e.reactions.mz});
  if (withSoil) table.AddRow({"reazioni del terreno", e.soil.fx, e.soil.fy, e.soil.mz});
  // Ties rounding in all columns to the largest load component. With Fy = 100 and no horizontal
  // load, an Fx reaction of 1e-12 falls below 1e-7 and prints as 0; judged against its own column
  // it would be printed as a force.
  table.SetRoundingScale(std::max({std::abs(e.loads.fx), std::abs(e.loads.fy), std::abs(e.loads.mz)}));
  // The residual is shown as it is: its size is the point.
  const Resultant residual = e.residual();
  table.Write("EQUILIBRIO (Mz rispetto all'origine)", sink);
  std::string text;
  // Formatted outside the table, whose rounding would turn a tiny residual into 0.
  const auto exact = [](double value) { return SignificantNumber(value, 3); };
  text += "  residuo (somma): Fx " + exact(residual.fx) + " kN, Fy " + exact(residual.fy) + " kN, Mz " +
          exact(residual.mz) + " kN·m\n";
  sink.Write(text);
}

bool HasFoundation(const NumericFrame& frame) {
  for (const NumericMember& member : frame.members)
    if (member.kind == MemberKind::winkler) return true;
  return false;
}

}  // namespace

std::string TextReportHeader(const ReportHeader& header) {
  std::string text = "ANALISI LINEARE DI ANTEPRIMA\n";
  text += "file: " + header.fileName + "\n";
  text += "titolo: " + header.heading + "\n\nIPOTESI\n";
  for (const std::string& assumption : Assumptions(header.poisson)) text += "- " + assumption + "\n";
  if (!header.warnings.empty()) {
    // The section appears only when there is something to warn of. The lines are joined as they
    // come, since each brings its own line feed.
    text += "\nAVVISI DEL CONTROLLO\n";
    for (const std::string& warning : header.warnings) text += warning;
  }
  return text;
}

void WriteTextReportCase(const CaseResults& results, int loadCaseCount, ReportSink& sink) {
  const NumericFrame& frame = results.frame();
  // The leading line feed parts this case from the header or from the case before.
  std::string title = "\n";
  title += kRule;
  title += "\nSCHEMA DI CARICO ";
  title += std::to_string(results.loadCase());
  title += " DI ";
  title += std::to_string(loadCaseCount);
  title += "\n";
  title += kRule;
  title += "\n";
  if (const std::optional<std::string> warning = SoilTensionWarning(results)) {
    title += "avviso: ";
    title += *warning;
    title += "\n";
  }
  title += "\n";
  sink.Write(title);
  Displacements(results, frame, sink);
  sink.Write("\n");
  Reactions(results, frame, sink);
  sink.Write("\n");
  MemberForces(results, frame, sink);
  // No line feed is written before this call, unlike the others: the function adds its own when it
  // has rows.
  SoilPressures(results, frame, sink);
  sink.Write("\n");
  Equilibrium(results, HasFoundation(frame), sink);
}

std::string TextReportCase(const CaseResults& results, int loadCaseCount) {
  TextSink sink;
  WriteTextReportCase(results, loadCaseCount, sink);
  // The sink ends with this call, so its text can be given up instead of copied.
  return std::move(sink.text());
}
