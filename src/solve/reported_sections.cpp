/*
 * Chooses the sections of a member worth reporting and builds the Italian wording for soil tension
 * and for the analysis assumptions. Both section lists start with the two ends and may gain one
 * inner section, marked by its place so that a caller can pick it out.
 */
#include "solve/reported_sections.h"

#include "solve/report_numbers.h"

namespace {

// The strict comparisons drop a maximum that falls on an end, which the list already holds. For a
// 6 m member, x = 3 adds a section while x = 0 or x = 6 adds none.
void AddInside(std::vector<ReportedSection>& list, SectionPlace place, const MemberSections& sections, double x,
               double length) {
  if (x > 0 && x < length) list.push_back({place, sections.At(x)});
}

}  // namespace

std::vector<ReportedSection> ForceSections(const MemberSections& sections, const MemberAxesLoad& load,
                                           bool onFoundation, double length) {
  std::vector<ReportedSection> list{{SectionPlace::start, sections.At(0)}, {SectionPlace::end, sections.At(length)}};
  // With neither load nor soil the moment varies linearly along the member, so its largest
  // absolute value is at an end and no search is needed.
  if (onFoundation || load.along != 0 || load.across != 0)
    AddInside(list, SectionPlace::largestMoment, sections, sections.LargestMomentAt(), length);
  return list;
}

std::vector<ReportedSection> SettlementSections(const MemberSections& sections, double length) {
  std::vector<ReportedSection> list{{SectionPlace::start, sections.At(0)}, {SectionPlace::end, sections.At(length)}};
  // Searched without a condition on the load: displaced or rotated ends alone can bend the member
  // so that the largest value lies inside.
  AddInside(list, SectionPlace::largestSettlement, sections, sections.LargestAcrossAt(), length);
  return list;
}

std::optional<std::string> SoilTensionWarning(const CaseResults& results) {
  const std::vector<int>& members = results.soilInTension();
  if (members.empty()) return std::nullopt;
  std::string list;
  // The separator goes before each number but the first, so members 3 and 7 give "3, 7" and a
  // single member gets no comma.
  for (const int member : members) list += (list.empty() ? "" : ", ") + std::to_string(member);
  return "schema di carico " + std::to_string(results.loadCase()) + ": il terreno è in trazione sotto " +
         (members.size() == 1 ? "l'asta " : "le aste ") + list +
         " (w < 0): il terreno reale si staccherebbe, l'anteprima lineare non ne tiene conto";
}

// Only the Poisson's ratio is filled in; the rest is fixed text, to be kept in step with the
// analysis by hand. Adjacent literals without a comma join into one entry, so a comma dropped
// between two entries would merge two assumptions into one line.
std::vector<std::string> Assumptions(double poisson) {
  return {
      "analisi elastica lineare del primo ordine, piccoli spostamenti; tre incognite per nodo (ux, uy, rz)",
      "assi globali: x verso destra, y verso l'alto; rotazioni e momenti positivi in senso antiorario",
      "unità del file: m, kN, kN/m, kN·m; modulo elastico in N/mm² (× 1000 = kN/m²); "
      "modulo di sottofondo in N/cm³ (× 1000 = kN/m³)",
      "sezioni R: A = b·h, I = b·h³/12, area a taglio A/1.2; sezioni G: area (valore 1), "
      "area a taglio (valore 2), momento d'inerzia (valore 3)",
      "aste T: travi di Timoshenko (deformazione assiale, flessionale e a taglio), G = E / (2 (1 + ν)), ν = " +
          ShortestNumber(poisson),
      "aste W: la stessa trave su suolo alla Winkler, k = larghezza × modulo di sottofondo (kN/m per metro), "
      "solo contro lo spostamento trasversale all'asta (nessun attrito lungo l'asta); lineare: il terreno "
      "reagisce anche a trazione; l'asta è divisa in tratti uguali con λ·h ≤ 0.25, λ = (k / 4EI)^¼",
      "vincoli: 1 bloccato, 0 libero, C molla con la costante del nodo (kN/m per gli spostamenti, "
      "kN·m/rad per la rotazione), la stessa per ogni C del codice",
      "traversi: i nodi elencati hanno lo stesso spostamento orizzontale (collegamento assialmente rigido); "
      "la reazione orizzontale di un traverso bloccato va al primo dei suoi nodi con 1 in x",
      "carichi nodali Fx, Fy (kN, assi globali) e Mz (kN·m, antiorario positivo); carichi sulle aste px, py "
      "uniformi, in kN per metro di lunghezza dell'asta, nelle direzioni globali x e y anche sulle aste inclinate",
      "sollecitazioni negli assi dell'asta (x' dal primo al secondo nodo, y' a 90° in senso antiorario): "
      "N positivo a trazione; M positivo se tende le fibre dal lato di y' negativo (asta da sinistra a destra: "
      "le fibre inferiori); V = dM/dx'",
      "cedimento w positivo verso y' negativo (nel terreno per una trave di fondazione da sinistra a destra); "
      "pressione sul terreno p = modulo di sottofondo × w (kN/m², positiva a compressione)",
      "equilibrio: somme dei carichi e delle reazioni in Fx, Fy e Mz rispetto all'origine; il residuo è la "
      "loro somma",
  };
}
