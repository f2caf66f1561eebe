#pragma once
// The review lists of the edit: every table shown one record a row, in pages,
// with its editor offered at the foot of every full page and after the last
// record. A change restarts the list from its first record.
#include <functional>

#include "console/console.h"
#include "edit/record_edit_menu.h"
#include "model/frame_model.h"

// What makes one list: its heading, its rows and its editor. ReviewList runs it.
struct ReviewListDescription {
  int firstRow = 5;   // row of the first record of a page
  int resetRow = 4;   // row counter after a full page: the next record goes one row below
  int lastRow = 21;   // a page is full when a record ends on this row
  // A list that fits from firstRow to this row is shown without pages (the
  // crossbeams); 0: always in pages.
  int unpagedLastRow = 0;
  std::function<int()> recordCount;
  // Rows that record `record` takes, for a list whose records may need more
  // than one; empty: one row each, asked of no function for every record.
  std::function<int(int record)> recordRows;
  // Clears nothing: draws the heading on the cleared screen; `continuation`
  // for every page after the first. A continuation heading may be put off
  // with its page's records (Console::DeferPainting): it ends in the colours
  // the editors leave set, black on cyan.
  std::function<void(Console&, bool continuation)> drawHeading;
  std::function<void(Console&, int record, int row)> printRecord;
  // Offers the editor; sets changeFlag when the table changed. The records of
  // its page may not be painted yet (Console::DeferPainting): before it
  // changes the table it calls Console::PaintDeferred, as RecordEditMenu does.
  std::function<void(Console&, bool& changeFlag)> callEditor;
};

// Shows the list until its editor is left without a change.
void ReviewList(Console& console, const ReviewListDescription& list);

// The lists of the tables, each with its editor; `told` hears of the editor's actions.
ReviewListDescription NodeList(RecordTable<Node>& nodes, RecordActionSink told = {});
ReviewListDescription CrossbeamList(RecordTable<Crossbeam>& crossbeams, RecordActionSink told = {});
ReviewListDescription SectionList(RecordTable<Section>& sections, RecordActionSink told = {});
ReviewListDescription MemberList(RecordTable<Member>& members, const RecordTable<Section>& sections,
                                 RecordActionSink told = {});
// The loads of one kind of load case `loadCase`; `capacity` is maxNodalLoads or
// maxMemberLoads, as the kind of `loads` says.
ReviewListDescription LoadList(LoadTable& loads, int loadCase, int& capacity, RecordActionSink told = {});
