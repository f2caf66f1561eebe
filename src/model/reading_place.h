#pragma once
// Where the reader stands in the layout of an input data file, and how that
// place is named in a refusal: "il file finisce dentro l'asta 4, prima del
// tipo di sezione".
#include <string>
#include <string_view>

#include "model/frame_model.h"

enum class LayoutPart {
  heading,
  counts,           // value: 0 nodes, 1 members, 2 crossbeams, 3 section types
  nodes,
  crossbeams,
  elasticModulus,
  sections,
  members,
  loadCaseCounts,   // value: 0 nodal loads, 1 member loads
  nodalLoads,
  memberLoads,
};

struct ReadingPlace {
  LayoutPart part = LayoutPart::heading;
  int record = 0;    // from 1: the node, member, load...; 0 for a value of its own
  int value = 0;     // from 0: which value of the record (or which count)
  int loadCase = 0;  // from 1, for the parts of a load case
};

// "del nodo 3", "dell'asta 2", "dello schema di carico 1": `phrase` (which
// begins with its article) after "di".
std::string OfPhrase(std::string_view phrase);

// "il nodo 3", "il carico concentrato 2 dello schema di carico 1"; empty for
// a value of its own (the heading, a count, the elastic modulus).
std::string RecordPhrase(const ReadingPlace& place);

// "l'ordinata", "il numero di aste", "la base" (the values of a section are
// named by its shape in `model`, read already).
std::string ValuePhrase(const ReadingPlace& place, const FrameModel& model);

// The value with its record: "l'ordinata del nodo 3", "il numero di aste".
std::string ValueOfRecordPhrase(const ReadingPlace& place, const FrameModel& model);

// "il file finisce prima del nodo 3", "il file finisce dentro il nodo 3,
// prima dell'ordinata".
std::string EndOfFileWords(const ReadingPlace& place, const FrameModel& model);
