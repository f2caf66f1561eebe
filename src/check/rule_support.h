#pragma once
// What the rules share: reading a text value as a number, naming a record
// number as the lists show it, and the wording of a reference out of range.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "model/frame_model.h"
#include "structure/model_values.h"


// A number as the lists show it: "31", "2.5", "-1E+12".
std::string NumberWords(float number);

// A value of the file between double quotes, in UTF-8 (QuotedValue).
std::string Quoted(std::string_view text);

// How a table's records are counted in a message: "ma i nodi sono 30".
struct TableWords {
  const char* none;  // ", ma non ci sono nodi"
  const char* one;   // ", ma il nodo è uno solo"
  const char* many;  // ", ma i nodi sono " (the count follows)
};
inline constexpr TableWords kNodeWords{", ma non ci sono nodi", ", ma il nodo è uno solo", ", ma i nodi sono "};
inline constexpr TableWords kSectionWords{", ma non ci sono tipi di sezione", ", ma il tipo di sezione è uno solo",
                                          ", ma i tipi di sezione sono "};
inline constexpr TableWords kMemberWords{", ma non ci sono aste", ", ma l'asta è una sola", ", ma le aste sono "};

// What is wrong with a reference to record `value` of a table of `count`
// records, as the end of a sentence (", ma i nodi sono 30"); empty when the
// reference is a whole number from 1 to `count`.
std::optional<std::string> ReferenceFault(float value, int count, const TableWords& words);
// The same for a reference held as text (members): `text` is quoted when it is
// not a number.
std::optional<std::string> ReferenceFault(std::string_view text, int count, const TableWords& words);


// Findings in file order; findings on one line keep the order of the rules.
void SortByLine(std::vector<Finding>& findings);
void Append(std::vector<Finding>& findings, std::vector<Finding> more);

Finding ErrorAt(int line, std::string message);
Finding WarningAt(int line, std::string message);
