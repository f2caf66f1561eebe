/*
 * Turns a place in the input data file into Italian phrases for messages. RecordPhrase names the
 * record and ValuePhrase the value inside it, both chosen by the layout part. ValueOfRecordPhrase
 * and EndOfFileWords join the two, using OfPhrase to merge "di" with the article that opens the
 * second phrase, so the phrases must keep their article in front.
 */
#include "model/reading_place.h"

#include <array>

namespace {

// These tables are indexed by place.value, counted from 0: a name's position is its meaning, so
// reordering one changes the messages.
constexpr std::array<std::string_view, 4> kCountNames{"il numero di nodi", "il numero di aste",
                                                      "il numero di traversi", "il numero di tipi di sezione"};
constexpr std::array<std::string_view, 4> kNodeValues{"l'ascissa", "l'ordinata", "il codice di vincolo",
                                                      "la costante elastica"};
constexpr std::array<std::string_view, 3> kRectangularValues{"la forma", "la base", "l'altezza"};
constexpr std::array<std::string_view, 4> kGenericValues{"la forma", "l'area", "l'area divisa per il fattore di taglio",
                                                         "il momento d'inerzia"};
constexpr std::array<std::string_view, 6> kMemberValues{"il primo nodo", "il secondo nodo", "il tipo",
                                                        "il tipo di sezione", "la larghezza della sottobase",
                                                        "la costante di sottofondo"};
constexpr std::array<std::string_view, 2> kLoadCaseCounts{"il numero di carichi concentrati",
                                                          "il numero di carichi distribuiti"};
constexpr std::array<std::string_view, 4> kNodalLoadValues{"il nodo", "la componente Fx", "la componente Fy",
                                                           "la componente Mz"};
constexpr std::array<std::string_view, 3> kMemberLoadValues{"l'asta", "la componente px", "la componente py"};

template <std::size_t Size>
std::string NameAt(const std::array<std::string_view, Size>& names, int index) {
  // The negative test comes before the cast, which would turn -1 into a huge index. An index past
  // the table gets general words instead of a read out of bounds.
  if (index < 0 || static_cast<std::size_t>(index) >= Size) return "un valore";
  return std::string(names[static_cast<std::size_t>(index)]);
}

std::string SectionValue(const ReadingPlace& place, const FrameModel& model) {
  // Records count from 1, and the range is tested before the number indexes model.sections; a
  // record outside it gets the generic names. The count of 2 leaves out the shape, which stands
  // first in both tables: value 2 is "l'altezza" for a rectangular section and the area divided by
  // the shear factor otherwise.
  const bool rectangular = place.record >= 1 && place.record <= model.sectionCount() &&
                           SectionValueCount(model.sections[place.record]) == 2;
  return rectangular ? NameAt(kRectangularValues, place.value) : NameAt(kGenericValues, place.value);
}

std::string OfCase(int loadCase) { return " dello schema di carico " + std::to_string(loadCase); }

}  // namespace

// "il nodo 3" becomes "del nodo 3" and "l'asta 5" becomes "dell'asta 5". The articles are matched
// with their trailing space or apostrophe, so a word that merely begins with the same letters is
// not cut; a phrase without a listed article, such as "un valore", just gets "di " in front.
std::string OfPhrase(std::string_view phrase) {
  constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kArticles{
      {{"il ", "del "}, {"lo ", "dello "}, {"la ", "della "}, {"l'", "dell'"}, {"i ", "dei "}, {"gli ", "degli "},
       {"le ", "delle "}}};
  for (const auto& [article, joined] : kArticles) {
    if (phrase.starts_with(article)) return std::string(joined) + std::string(phrase.substr(article.size()));
  }
  return "di " + std::string(phrase);
}

std::string RecordPhrase(const ReadingPlace& place) {
  const std::string number = std::to_string(place.record);
  switch (place.part) {
    case LayoutPart::nodes: return "il nodo " + number;
    case LayoutPart::crossbeams: return "il traverso " + number;
    case LayoutPart::sections: return "il tipo di sezione " + number;
    case LayoutPart::members: return "l'asta " + number;
    // The load case is itself the record here, so its number comes from loadCase and not from
    // record.
    case LayoutPart::loadCaseCounts: return "lo schema di carico " + std::to_string(place.loadCase);
    case LayoutPart::nodalLoads: return "il carico concentrato " + number + OfCase(place.loadCase);
    case LayoutPart::memberLoads: return "il carico distribuito " + number + OfCase(place.loadCase);
    // These parts have no numbered records; the empty phrase tells the callers to name the value
    // alone.
    case LayoutPart::heading:
    case LayoutPart::counts:
    case LayoutPart::elasticModulus: break;
  }
  return {};
}

std::string ValuePhrase(const ReadingPlace& place, const FrameModel& model) {
  switch (place.part) {
    case LayoutPart::heading: return "l'intestazione";
    case LayoutPart::counts: return NameAt(kCountNames, place.value);
    case LayoutPart::nodes: return NameAt(kNodeValues, place.value);
    case LayoutPart::crossbeams: return "il numero in posizione " + std::to_string(place.value + 1);
    case LayoutPart::elasticModulus: return "il modulo elastico";
    case LayoutPart::sections: return SectionValue(place, model);
    case LayoutPart::members: return NameAt(kMemberValues, place.value);
    case LayoutPart::loadCaseCounts: return NameAt(kLoadCaseCounts, place.value);
    case LayoutPart::nodalLoads: return NameAt(kNodalLoadValues, place.value);
    case LayoutPart::memberLoads: return NameAt(kMemberLoadValues, place.value);
  }
  return "un valore";
}

// Node 3 with value 1 gives "l'ordinata del nodo 3"; a value of the counts stands without a
// record.
std::string ValueOfRecordPhrase(const ReadingPlace& place, const FrameModel& model) {
  const std::string record = RecordPhrase(place);
  const std::string value = ValuePhrase(place, model);
  return record.empty() ? value : value + " " + OfPhrase(record);
}

std::string EndOfFileWords(const ReadingPlace& place, const FrameModel& model) {
  const std::string record = RecordPhrase(place);
  if (record.empty()) return "il file finisce prima " + OfPhrase(ValuePhrase(place, model));
  // At value 0 nothing of the record has been read, so the file ends before it and not inside it:
  // "il file finisce prima del nodo 3". With value 1 the last line gives "il file finisce dentro
  // il nodo 3, prima dell'ordinata".
  if (place.value == 0) return "il file finisce prima " + OfPhrase(record);
  // Any number of a crossbeam's list may be its last: what must follow is its 0.
  const std::string value =
      place.part == LayoutPart::crossbeams ? "lo 0 che chiude la sua lista di nodi" : ValuePhrase(place, model);
  return "il file finisce dentro " + record + ", prima " + OfPhrase(value);
}
