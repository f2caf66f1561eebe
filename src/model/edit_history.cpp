/*
 * Keeps what is needed to tell which record a reference meant after insertions and deletions have
 * shifted the numbers. The numberings of nodes, sections and members log those events, and each
 * mark pairs a reference with the version of the numbering it was typed under. No marks are held
 * until the first such event; from then on the Note functions keep them in step with the model,
 * which must already hold the action noted. IdentitiesAt replays a numbering up to a version, so
 * that a marked number can be looked up in it.
 */
#include "model/edit_history.h"

#include <cstddef>
#include <utility>

namespace {

template <class Entries>
bool HasPosition(const Entries& entries, int number) {
  return number >= 1 && static_cast<std::size_t>(number) <= entries.size();
}

// Numbers count from 1, and one past the end appends: with 3 entries, 4 is taken and 5 is ignored.
template <class Entries, class Entry>
void InsertAt(Entries& entries, int number, Entry entry) {
  if (number < 1 || static_cast<std::size_t>(number) > entries.size() + 1) return;
  entries.insert(entries.begin() + (number - 1), std::move(entry));
}

template <class Entries>
void EraseAt(Entries& entries, int number) {
  if (HasPosition(entries, number)) entries.erase(entries.begin() + (number - 1));
}

// A change leaves every number where it was, so it makes no new version.
void NoteNumbering(Numbering& numbering, RecordAction action, int number) {
  if (action != RecordAction::changed) numbering.events.push_back({action, number});
}

// Both nodes take the version of the node numbering and the section that of its own, as each is
// looked up in the table it names.
MemberMarks MemberMarksNow(const Member& member, const EditHistory& history) {
  return {member.firstNode,         member.secondNode,        member.kind.section(),
          history.nodes.version(), history.nodes.version(), history.sections.version()};
}

CrossbeamMarks CrossbeamMarksNow(const Crossbeam& crossbeam, const EditHistory& history) {
  CrossbeamMarks marks{crossbeam, {}};
  marks.nodeVersions.fill(history.nodes.version());
  return marks;
}

// A reference typed anew names what it names now; one left as it was keeps
// what it meant.
template <class Value>
void RemarkWhenRetyped(Value& marked, const Value& now, int& version, int versionNow) {
  if (marked == now) return;
  marked = now;
  version = versionNow;
}

const Numbering& NamedBy(const EditHistory& history, LoadKind kind) {
  return kind == LoadKind::nodal ? history.nodes : history.members;
}

// The first value of a load is the number of the node or member it acts on, the one reference a
// load holds.
std::vector<LoadMarks> LoadMarksNow(const LoadTable& loads, int version) {
  std::vector<LoadMarks> marks;
  marks.reserve(static_cast<std::size_t>(loads.count()));
  for (int load = 1; load <= loads.count(); ++load) marks.push_back({loads.at(load, 1), version});
  return marks;
}

// Null when the history holds no such case. The pointer goes into history.loadCases, so it must
// not be kept while cases are added or deleted.
std::vector<LoadMarks>* MarksOfKind(EditHistory& history, int loadCase, LoadKind kind) {
  if (!HasPosition(history.loadCases, loadCase)) return nullptr;
  LoadCaseMarks& marks = history.loadCases[static_cast<std::size_t>(loadCase - 1)];
  return kind == LoadKind::nodal ? &marks.nodalLoads : &marks.memberLoads;
}

// The marks of a new case's loads of one kind: those of the case copied, or
// new ones for loads typed in.
std::vector<LoadMarks> AddedMarks(const EditHistory& history, int source, LoadKind kind, const LoadTable& loads) {
  // A copied load keeps its old version along with its number, so it goes on meaning the same node
  // or member as the load it was copied from.
  if (HasPosition(history.loadCases, source)) {
    const LoadCaseMarks& copied = history.loadCases[static_cast<std::size_t>(source - 1)];
    return kind == LoadKind::nodal ? copied.nodalLoads : copied.memberLoads;
  }
  return LoadMarksNow(loads, NamedBy(history, kind).version());
}

bool Renumbered(const EditHistory& history) {
  return history.nodes.version() + history.sections.version() + history.members.version() > 0;
}

// The first insertion or deletion in a named table: the marks are taken then.
bool TakesMarksNow(const EditHistory& history, RecordAction action) {
  return action != RecordAction::changed && !Renumbered(history);
}

// Every record's references as they stand, at version 0: what the notes of
// the editors' actions would have kept since the read, as nothing was
// renumbered before. `model` already holds the action that calls for them.
void TakeMarks(EditHistory& history, const FrameModel& model) {
  history.crossbeams.reserve(static_cast<std::size_t>(model.crossbeamCount()));
  for (const Crossbeam& crossbeam : model.crossbeams) history.crossbeams.push_back(CrossbeamMarksNow(crossbeam, history));
  history.memberMarks.reserve(static_cast<std::size_t>(model.memberCount()));
  for (const Member& member : model.members) history.memberMarks.push_back(MemberMarksNow(member, history));
  history.loadCases.reserve(static_cast<std::size_t>(model.loadCaseCount()));
  for (const LoadCase& loadCase : model.loadCases) {
    history.loadCases.push_back({LoadMarksNow(loadCase.nodalLoads, 0), LoadMarksNow(loadCase.memberLoads, 0)});
  }
}

}  // namespace

// The identity of the record at each number after the first `version` events. Records as read are
// known by their first number, inserted ones by numbers from countAsRead + 1 on. With 3 as read,
// an insertion at 2 and then a deletion of 1: version 0 gives 1, 2, 3, version 1 gives 1, 4, 2, 3
// and version 2 gives 4, 2, 3. A deleted identity is not given out again.
std::vector<int> Numbering::IdentitiesAt(int version) const {
  std::vector<int> identities;
  for (int number = 1; number <= countAsRead; ++number) identities.push_back(number);
  int nextInserted = countAsRead + 1;
  for (int event = 0; event < version && event < this->version(); ++event) {
    const NumberingEvent& done = events[static_cast<std::size_t>(event)];
    if (done.action == RecordAction::inserted) {
      InsertAt(identities, done.number, nextInserted++);
    } else {
      EraseAt(identities, done.number);
    }
  }
  return identities;
}

// Has to be made before any edit, as the counts taken here are where every replay starts.
EditHistory HistoryOf(const FrameModel& asRead) {
  EditHistory history;
  history.nodes.countAsRead = asRead.nodeCount();
  history.sections.countAsRead = asRead.sectionCount();
  history.members.countAsRead = asRead.memberCount();
  return history;
}

void NoteNodeAction(EditHistory& history, RecordAction action, int number, const FrameModel& model) {
  // Marks come before the event is logged: afterwards Renumbered would be true, and they would not
  // be taken at all.
  if (TakesMarksNow(history, action)) TakeMarks(history, model);
  NoteNumbering(history.nodes, action, number);
}

void NoteSectionAction(EditHistory& history, RecordAction action, int number, const FrameModel& model) {
  if (TakesMarksNow(history, action)) TakeMarks(history, model);
  NoteNumbering(history.sections, action, number);
}

void NoteCrossbeamAction(EditHistory& history, RecordAction action, int number, const FrameModel& model) {
  if (!Renumbered(history)) return;  // the marks, when taken, hold it
  // Handled before the range check against the model, which has already lost the record: when the
  // last of 5 is deleted the model counts 4, and number 5 would be turned away with its mark left
  // behind.
  if (action == RecordAction::deleted) return EraseAt(history.crossbeams, number);
  if (number < 1 || number > model.crossbeamCount()) return;
  const Crossbeam& now = model.crossbeams[number];
  if (action == RecordAction::inserted) return InsertAt(history.crossbeams, number, CrossbeamMarksNow(now, history));
  if (!HasPosition(history.crossbeams, number)) return;
  CrossbeamMarks& marks = history.crossbeams[static_cast<std::size_t>(number - 1)];
  // Each position is compared by itself, so retyping one node leaves the versions of the others
  // alone. Both arrays are indexed by the position, from 1.
  for (int position = 1; position <= kCrossbeamPositions; ++position) {
    const auto index = static_cast<std::size_t>(position);
    RemarkWhenRetyped(marks.asSet[index], now[index], marks.nodeVersions[index], history.nodes.version());
  }
}

void NoteMemberAction(EditHistory& history, RecordAction action, int number, const FrameModel& model) {
  if (TakesMarksNow(history, action)) {
    TakeMarks(history, model);  // the member inserted or deleted among them
    // The marks were just taken from a model that already holds this action; inserting or erasing
    // here as well would apply it twice.
    return NoteNumbering(history.members, action, number);
  }
  NoteNumbering(history.members, action, number);
  if (action == RecordAction::deleted) return EraseAt(history.memberMarks, number);
  if (number < 1 || number > model.memberCount()) return;
  const Member& now = model.members[number];
  if (action == RecordAction::inserted) return InsertAt(history.memberMarks, number, MemberMarksNow(now, history));
  // Also ends a change made before any renumbering, when no marks are held yet.
  if (!HasPosition(history.memberMarks, number)) return;
  MemberMarks& marks = history.memberMarks[static_cast<std::size_t>(number - 1)];
  RemarkWhenRetyped(marks.firstNode, now.firstNode, marks.firstNodeVersion, history.nodes.version());
  RemarkWhenRetyped(marks.secondNode, now.secondNode, marks.secondNodeVersion, history.nodes.version());
  RemarkWhenRetyped(marks.section, now.kind.section(), marks.sectionVersion, history.sections.version());
}

void NoteLoadAction(EditHistory& history, int loadCase, LoadKind kind, RecordAction action, int number,
                    const FrameModel& model) {
  if (!Renumbered(history)) return;  // the marks, when taken, hold it
  std::vector<LoadMarks>* marks = MarksOfKind(history, loadCase, kind);
  if (marks == nullptr || loadCase > model.loadCaseCount()) return;
  if (action == RecordAction::deleted) return EraseAt(*marks, number);
  const LoadCase& present = model.loadCases[loadCase];
  const LoadTable& loads = kind == LoadKind::nodal ? present.nodalLoads : present.memberLoads;
  if (number < 1 || number > loads.count()) return;
  // The version has to come from the table this kind of load names: a nodal load retyped after two
  // node events and one member event gets version 2.
  const int versionNow = NamedBy(history, kind).version();
  const float target = loads.at(number, 1);
  if (action == RecordAction::inserted) return InsertAt(*marks, number, LoadMarks{target, versionNow});
  if (!HasPosition(*marks, number)) return;
  LoadMarks& mark = (*marks)[static_cast<std::size_t>(number - 1)];
  RemarkWhenRetyped(mark.target, target, mark.version, versionNow);
}

void NoteLoadCaseAdded(EditHistory& history, int nodalSource, int memberSource, const FrameModel& model) {
  if (!Renumbered(history)) return;  // the marks, when taken, hold it
  if (model.loadCaseCount() < 1) return;
  // The new case is expected at the end of the model's list, and its marks go to the end likewise.
  const LoadCase& added = model.loadCases[model.loadCaseCount()];
  // The nodal and the member loads may come from different cases. Both lists are copied in full
  // before push_back, which may move the cases they are read from.
  LoadCaseMarks marks{AddedMarks(history, nodalSource, LoadKind::nodal, added.nodalLoads),
                      AddedMarks(history, memberSource, LoadKind::member, added.memberLoads)};
  history.loadCases.push_back(std::move(marks));
}

void NoteLoadCaseDeleted(EditHistory& history, int loadCase) {
  // Later cases move down by one number, as they do in the model; before the marks are taken there
  // is nothing to erase.
  if (Renumbered(history)) EraseAt(history.loadCases, loadCase);
}
