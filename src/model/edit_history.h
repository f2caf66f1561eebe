#pragma once
// What an edit did to the numbering of the tables that other tables name
// (nodes, section types, members), and what each reference meant when it was
// read or last typed. Insertions and deletions renumber no reference; this
// keeps enough to tell afterwards which references now name other records.
#include <array>
#include <vector>

#include "model/frame_model.h"

// One action of a record editor on its table.
enum class RecordAction { inserted, changed, deleted };

// An insertion (the new record's number) or a deletion (the number the
// record had), in the numbering of that moment.
struct NumberingEvent {
  RecordAction action = RecordAction::inserted;
  int number = 0;
  bool operator==(const NumberingEvent&) const = default;
};

// The numbering of one named table: its count when read and its insertions
// and deletions in order. A version is the count of events so far.
struct Numbering {
  int countAsRead = 0;
  std::vector<NumberingEvent> events;
  int version() const { return static_cast<int>(events.size()); }
  // Which record every record is after the first `version` events: its
  // number as read, or countAsRead + k for the k-th one inserted.
  std::vector<int> IdentitiesAt(int version) const;
};

// A record that holds references, as it stood when its references were
// last set, with the version of the named table's numbering at that time
// for each reference (0: as read).
struct MemberMarks {
  FieldText firstNode;  // the references as set
  FieldText secondNode;
  FieldText section;
  int firstNodeVersion = 0;
  int secondNodeVersion = 0;
  int sectionVersion = 0;
};
struct CrossbeamMarks {
  Crossbeam asSet{};
  std::array<int, kCrossbeamPositions + 1> nodeVersions{};  // position 0 unused
};
struct LoadMarks {
  float target = 0;  // the node of a nodal load, the member of a member load
  int version = 0;
};
struct LoadCaseMarks {
  std::vector<LoadMarks> nodalLoads;
  std::vector<LoadMarks> memberLoads;
};

struct EditHistory {
  Numbering nodes;
  Numbering sections;
  Numbering members;
  // One entry per record of the edited tables, in their present order, taken
  // at the first insertion or deletion in a named table: until then every
  // reference names what it named as read or as typed, and an edit that
  // renumbers nothing (the common one) takes no marks at all.
  std::vector<CrossbeamMarks> crossbeams;
  std::vector<MemberMarks> memberMarks;
  std::vector<LoadCaseMarks> loadCases;
};

// The history of a frame just read: nothing done yet.
EditHistory HistoryOf(const FrameModel& asRead);

// What each editor tells after its action on record `number` of `model`,
// which it has already changed.
void NoteNodeAction(EditHistory& history, RecordAction action, int number, const FrameModel& model);
void NoteSectionAction(EditHistory& history, RecordAction action, int number, const FrameModel& model);
void NoteCrossbeamAction(EditHistory& history, RecordAction action, int number, const FrameModel& model);
void NoteMemberAction(EditHistory& history, RecordAction action, int number, const FrameModel& model);
void NoteLoadAction(EditHistory& history, int loadCase, LoadKind kind, RecordAction action, int number,
                    const FrameModel& model);

// A load case added behind the last one: each kind copied from case
// `nodalSource` / `memberSource` as they were numbered before the addition,
// or typed in (0).
void NoteLoadCaseAdded(EditHistory& history, int nodalSource, int memberSource, const FrameModel& model);
void NoteLoadCaseDeleted(EditHistory& history, int loadCase);
