/*
 * Finds the references that name a different record after insertions or deletions, and words them
 * as one Italian sentence per table. FindChangedReferences walks members, crossbeams and load
 * cases beside the marks in the edit history, where a mark pairs a value with a version of the
 * numbering. NamedRecords turns the value into a record identity at that version and at the
 * present one; a difference means that the reference has shifted. The shifted ones are gathered by
 * the table they name, and ChangedReferencesMessage turns one such entry into text.
 */
#include "check/reference_changes.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>

#include "check/enumeration.h"
#include "structure/model_values.h"

namespace {

// Which record (its identity, see Numbering) a reference names at each
// version of its table's numbering; 0 for none.
class NamedRecords {
 public:
  explicit NamedRecords(const Numbering& numbering) : numbering_(numbering) {}

  // True when the reference, as it stands now, names another record than at `version`.
  // A reference set at the present version names what it named then: so do
  // all the references of an edit that inserted or deleted nothing.
  template <class Value>
  bool Changed(const Value& value, int version) {
    if (version == numbering_.version()) return false;
    return IdentityOf(value, version) != IdentityOf(value, numbering_.version());
  }

 private:
  // Identities are listed by record number, so number n is found at index n - 1. If the list was
  // {1, 2, 3} and is now {1, 3}, reference 2 goes from identity 2 to 3 and reference 3 goes from 3
  // to 0: both changed, while reference 1 did not. A reference that names no record at either
  // version gives 0 twice, and so counts as unchanged.
  template <class Value>
  int IdentityOf(const Value& value, int version) {
    const std::vector<int>& identities = IdentitiesAt(version);
    const std::optional<int> record = ReferencedRecord(value, static_cast<int>(identities.size()));
    return record ? identities[static_cast<std::size_t>(*record - 1)] : 0;
  }
  // The list for a version is asked for once and then kept, as many references tend to share a
  // version. The returned reference stays valid when other versions are added, because a std::map
  // does not move its elements.
  const std::vector<int>& IdentitiesAt(int version) {
    auto found = cache_.find(version);
    if (found == cache_.end()) found = cache_.emplace(version, numbering_.IdentitiesAt(version)).first;
    return found->second;
  }
  // Held by reference, so the Numbering must outlive this object; FindChangedReferences keeps to
  // this by using the caller's history.
  const Numbering& numbering_;
  std::map<int, std::vector<int>> cache_;
};

// A reference whose value is no longer the one marked was changed outside
// the editors' actions; it is taken as typed as it stands.
bool ShiftedReference(NamedRecords& named, const FieldText& marked, const FieldText& now, int version) {
  return marked == now && named.Changed(now.view(), version);
}

// Members are numbered from 1 and their marks from 0. The loop ends at the shorter of the two, so
// a member without marks is left out.
void FindMembers(const FrameModel& edited, const EditHistory& history, NamedRecords& nodes, NamedRecords& sections,
                 ChangedReferences& byNodes, ChangedReferences& bySections) {
  const std::size_t marked = history.memberMarks.size();
  for (int number = 1; number <= edited.memberCount() && static_cast<std::size_t>(number) <= marked; ++number) {
    const Member& member = edited.members[number];
    const MemberMarks& marks = history.memberMarks[static_cast<std::size_t>(number - 1)];
    // The two ends are joined in one condition so that a member is listed once, even when both its
    // ends have shifted.
    if (ShiftedReference(nodes, marks.firstNode, member.firstNode, marks.firstNodeVersion) ||
        ShiftedReference(nodes, marks.secondNode, member.secondNode, marks.secondNodeVersion)) {
      byNodes.members.push_back(number);
    }
    if (ShiftedReference(sections, marks.section, member.kind.section(), marks.sectionVersion)) {
      bySections.members.push_back(number);
    }
  }
}

// A crossbeam's list ends at its first 0 or when all positions are used. Here the marks are
// indexed by position, like the crossbeam itself, without the shift by one used for records. One
// shifted node is enough, so the search stops there.
bool ShiftedCrossbeam(NamedRecords& nodes, const Crossbeam& crossbeam, const CrossbeamMarks& marks) {
  for (int position = 1; position <= kCrossbeamPositions && crossbeam[static_cast<std::size_t>(position)] != 0;
       ++position) {
    const auto index = static_cast<std::size_t>(position);
    if (marks.asSet[index] == crossbeam[index] && nodes.Changed(crossbeam[index], marks.nodeVersions[index])) {
      return true;
    }
  }
  return false;
}

void FindCrossbeams(const FrameModel& edited, const EditHistory& history, NamedRecords& nodes,
                    ChangedReferences& byNodes) {
  const std::size_t marked = history.crossbeams.size();
  for (int number = 1; number <= edited.crossbeamCount() && static_cast<std::size_t>(number) <= marked; ++number) {
    if (ShiftedCrossbeam(nodes, edited.crossbeams[number], history.crossbeams[static_cast<std::size_t>(number - 1)])) {
      byNodes.crossbeams.push_back(number);
    }
  }
}

// The first value of a load is the record it acts on, held as a float. Loads are appended in
// rising order within a case, and the cases are visited in rising order too; LoadGroups relies on
// this to find the loads of one case side by side.
void FindLoads(const LoadTable& loads, const std::vector<LoadMarks>& marks, int loadCase, NamedRecords& named,
               std::vector<LoadReference>& changed) {
  for (int load = 1; load <= loads.count() && static_cast<std::size_t>(load) <= marks.size(); ++load) {
    const LoadMarks& mark = marks[static_cast<std::size_t>(load - 1)];
    const float target = loads.at(load, 1);
    if (mark.target == target && named.Changed(target, mark.version)) changed.push_back({loadCase, load});
  }
}

// Nodal loads name nodes and member loads name members, so each kind is looked up in its own
// numbering and reported under its own table.
void FindLoadCases(const FrameModel& edited, const EditHistory& history, NamedRecords& nodes, NamedRecords& members,
                   ChangedReferences& byNodes, ChangedReferences& byMembers) {
  const std::size_t marked = history.loadCases.size();
  for (int number = 1; number <= edited.loadCaseCount() && static_cast<std::size_t>(number) <= marked; ++number) {
    const LoadCase& loadCase = edited.loadCases[number];
    const LoadCaseMarks& marks = history.loadCases[static_cast<std::size_t>(number - 1)];
    FindLoads(loadCase.nodalLoads, marks.nodalLoads, number, nodes, byNodes.nodalLoads);
    FindLoads(loadCase.memberLoads, marks.memberLoads, number, members, byMembers.memberLoads);
  }
}

// The events are left out on purpose of this test: a table that was edited without shifting any
// reference has nothing to tell.
bool AnyChanged(const ChangedReferences& changed) {
  return !changed.members.empty() || !changed.crossbeams.empty() || !changed.nodalLoads.empty() ||
         !changed.memberLoads.empty();
}

// The words of one table: singular and plural with their articles.
struct TableWords {
  std::string_view ofOne;    // "del nodo"
  std::string_view ofMany;   // "dei nodi"
  std::string_view another;  // "un nodo diverso"
  std::string_view others;   // "nodi diversi"
};

// The member case leaves the switch for the return below it, so that the function also ends in a
// return for the compiler's sake.
TableWords WordsOf(NamedTable table) {
  switch (table) {
    case NamedTable::node: return {"del nodo", "dei nodi", "un nodo diverso", "nodi diversi"};
    case NamedTable::section: return {"della sezione", "delle sezioni", "una sezione diversa", "sezioni diverse"};
    case NamedTable::member: break;
  }
  return {"dell'asta", "delle aste", "un'asta diversa", "aste diverse"};
}

std::string NumberList(const std::vector<int>& numbers) {
  std::vector<std::string> items;
  for (const int number : numbers) items.push_back(std::to_string(number));
  return Enumeration(items);
}

// "l'asta 2", "le aste 2, 3 e 8".
std::string Named(std::string_view one, std::string_view many, const std::vector<int>& numbers) {
  return std::string(numbers.size() == 1 ? one : many) + " " + NumberList(numbers);
}

// "l'inserimento del nodo 4 e la cancellazione dei nodi 2 e 7".
std::string EventsPhrase(const ChangedReferences& changed) {
  // The events are regrouped by action, insertions first, whatever order they came in. Inserting
  // node 4, deleting node 2 and inserting node 6 gives "l'inserimento dei nodi 4 e 6 e la
  // cancellazione del nodo 2".
  const TableWords words = WordsOf(changed.named);
  std::vector<int> inserted;
  std::vector<int> deleted;
  for (const NumberingEvent& event : changed.events) {
    (event.action == RecordAction::inserted ? inserted : deleted).push_back(event.number);
  }
  std::vector<std::string> phrases;
  if (!inserted.empty()) phrases.push_back("l'inserimento " + Named(words.ofOne, words.ofMany, inserted));
  if (!deleted.empty()) phrases.push_back("la cancellazione " + Named(words.ofOne, words.ofMany, deleted));
  return Enumeration(phrases);
}

// "il carico nodale 1 dello schema 2", "i carichi nodali 1 e 3 dello schema 2", case by case.
std::vector<std::string> LoadGroups(const std::vector<LoadReference>& loads, std::string_view one,
                                    std::string_view many) {
  std::vector<std::string> groups;
  std::size_t first = 0;
  // Each turn takes one run of loads with the same case. The inner loop starts at the run's own
  // first load, so it advances by at least one and the outer loop ends. Loads 1 and 3 of case 2
  // followed by load 1 of case 3 make two groups.
  while (first < loads.size()) {
    std::vector<int> numbers;
    std::size_t next = first;
    for (; next < loads.size() && loads[next].loadCase == loads[first].loadCase; ++next) {
      numbers.push_back(loads[next].load);
    }
    groups.push_back(Named(one, many, numbers) + " dello schema " + std::to_string(loads[first].loadCase));
    first = next;
  }
  return groups;
}

std::vector<std::string> ReferrerGroups(const ChangedReferences& changed) {
  std::vector<std::string> groups;
  if (!changed.members.empty()) groups.push_back(Named("l'asta", "le aste", changed.members));
  if (!changed.crossbeams.empty()) groups.push_back(Named("il traverso", "i traversi", changed.crossbeams));
  // The vector returned by LoadGroups lives until the loop ends, so its strings can be moved out
  // instead of copied.
  for (std::string& group : LoadGroups(changed.nodalLoads, "il carico nodale", "i carichi nodali")) {
    groups.push_back(std::move(group));
  }
  for (std::string& group : LoadGroups(changed.memberLoads, "il carico distribuito", "i carichi distribuiti")) {
    groups.push_back(std::move(group));
  }
  return groups;
}

std::size_t ReferrerCount(const ChangedReferences& changed) {
  return changed.members.size() + changed.crossbeams.size() + changed.nodalLoads.size() + changed.memberLoads.size();
}

}  // namespace

std::vector<ChangedReferences> FindChangedReferences(const FrameModel& edited, const EditHistory& history) {
  NamedRecords nodes(history.nodes);
  NamedRecords sections(history.sections);
  NamedRecords members(history.members);
  // Each entry starts with its table's events and empty lists, which the three searches below
  // fill. Member ends, crossbeams and nodal loads all add to the entry for nodes.
  ChangedReferences byNodes{NamedTable::node, history.nodes.events, {}, {}, {}, {}};
  ChangedReferences bySections{NamedTable::section, history.sections.events, {}, {}, {}, {}};
  ChangedReferences byMembers{NamedTable::member, history.members.events, {}, {}, {}, {}};
  FindMembers(edited, history, nodes, sections, byNodes, bySections);
  FindCrossbeams(edited, history, nodes, byNodes);
  FindLoadCases(edited, history, nodes, members, byNodes, byMembers);
  std::vector<ChangedReferences> changed;
  // The order of this list is the order of the result. The entries are not used again afterwards,
  // so they can be moved.
  for (ChangedReferences* table : {&byNodes, &bySections, &byMembers}) {
    if (AnyChanged(*table)) changed.push_back(std::move(*table));
  }
  return changed;
}

// Expects an entry with at least one referrer, as FindChangedReferences returns. A single referrer
// puts the verb and the ending in the singular: "dopo la cancellazione del nodo 2 i riferimenti
// non sono stati rinumerati: l'asta 3 nomina ora un nodo diverso da prima".
std::string ChangedReferencesMessage(const ChangedReferences& changed) {
  const TableWords words = WordsOf(changed.named);
  const bool one = ReferrerCount(changed) == 1;
  return "dopo " + EventsPhrase(changed) + " i riferimenti non sono stati rinumerati: " +
         Enumeration(ReferrerGroups(changed)) + (one ? " nomina ora " : " nominano ora ") +
         std::string(one ? words.another : words.others) + " da prima";
}
