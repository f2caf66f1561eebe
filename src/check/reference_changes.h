#pragma once
// The references that an edit left naming other records than they meant:
// insertions and deletions renumber nothing, so a member that joined node 4
// joins whatever node is number 4 afterwards. Told after the edit, beside the
// check's findings; the check of a file alone cannot know the history.
#include <string>
#include <vector>

#include "model/edit_history.h"
#include "model/frame_model.h"

enum class NamedTable { node, section, member };

struct LoadReference {
  int loadCase = 0;
  int load = 0;
  bool operator==(const LoadReference&) const = default;
};

// The records whose references to one table now name other records (or
// none) than when they were read or typed, by their present numbers.
struct ChangedReferences {
  NamedTable named = NamedTable::node;
  std::vector<NumberingEvent> events;  // what was done to that table
  std::vector<int> members;            // their ends (nodes) or their section type
  std::vector<int> crossbeams;
  std::vector<LoadReference> nodalLoads;
  std::vector<LoadReference> memberLoads;
  bool operator==(const ChangedReferences&) const = default;
};

// One entry per table whose references changed meaning, in the order nodes,
// section types, members; empty when every reference names what it named.
std::vector<ChangedReferences> FindChangedReferences(const FrameModel& edited, const EditHistory& history);

// "dopo l'inserimento del nodo 4 i riferimenti non sono stati rinumerati: le
// aste 2, 3 e 8 e il traverso 1 nominano ora nodi diversi da prima" (UTF-8).
std::string ChangedReferencesMessage(const ChangedReferences& changed);
