#pragma once
// One table of a file read in runs on several threads, with exactly the
// result of reading its records one after another.
//
// Where record k begins is known only once record k - 1 is read. So the first
// records are read in order, and the lines they take (3 for a node, 4 for a
// member of type T...) tell where later records would begin if the table went
// on as it started: a run is started at each such line start, assuming the
// record number the layout gives it. When its records are read, the reading in
// order is followed: a run is taken only where the record read before it ended
// exactly at its first byte, with exactly the number it assumed; everything
// else is read in order, on the caller's thread. A run stops before anything
// only that reading may do (note a comma or a suspect value, keep a long value,
// meet an error), which is then met in order, so every message is its own.
//
// The parser type gives:
//   Parser(const Parser& main, std::size_t position, int line): a run's parser,
//     its items from `position`, `line` its line there, writing into the
//     tables of `main`;
//   BetweenRecords, Boundary(), Resume(boundary): where it stands between two
//     records;
//   CurrentLine(): the line of its position (0 where lines are not kept);
//   content(), stoppedForMain().
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "model/helper_thread.h"
#include "model/table_threads.h"

// Where a run is assumed to begin: a line start, the number of its first
// record, and the line (counted from `from` in PlanRuns).
struct RunStart {
  std::size_t position;
  int record;
  int line;
};

// The starts of up to `threads` - 1 runs after the records of `sampleStarts`
// (where records 1 to S begin, then where record S + 1 begins: `from`), in
// order, assuming the table of `count` records goes on in the layout of lines
// of its first S records. None where that layout cannot place a record at a
// line start.
std::vector<RunStart> PlanRuns(std::string_view content, const std::vector<std::size_t>& sampleStarts, int count,
                               int threads);

// The bytes the records after the sample take, if the table goes on as it began.
std::size_t TableBytesAhead(const std::vector<std::size_t>& sampleStarts, int count);

template <class Parser>
using ReadRecord = void (*)(Parser&, int record);

// Where a reading stands: before record `record`.
template <class Parser>
struct RecordReached {
  typename Parser::BetweenRecords at;
  int record;
};

// Reads records while the next is before `stopRecord` and begins before
// `stopPosition`; `reached` is always where the record being read began, also
// when it throws or stops for the main reading.
template <class Parser>
void ReadUpTo(Parser& parser, ReadRecord<Parser> read, RecordReached<Parser>& reached, int stopRecord,
              std::size_t stopPosition) {
  while (reached.record < stopRecord && reached.at.position < stopPosition) {
    read(parser, reached.record);
    if (parser.stoppedForMain()) return;
    reached = {parser.Boundary(), reached.record + 1};
  }
}

template <class Parser>
struct TableRun {
  TableRun(const Parser& main, RunStart begin, int baseLine, ReadRecord<Parser> readRecord)
      : parser(main, begin.position, baseLine + begin.line),
        start(begin),
        reached{parser.Boundary(), begin.record},
        read(readRecord) {}
  static void Body(void* self) {
    auto* run = static_cast<TableRun*>(self);
    try {
      ReadUpTo(run->parser, run->read, run->reached, run->stopRecord, run->stopPosition);
    } catch (...) {  // met again in order, where it is the main reading's to throw
    }
  }
  Parser parser;
  RunStart start;
  RecordReached<Parser> reached;
  ReadRecord<Parser> read;
  int stopRecord = 0;  // the next run's start
  std::size_t stopPosition = 0;
  bool started = false;
  HelperThread thread;  // declared last: joined before the rest goes
};

// The main reading meets the run that starts at `start` exactly there, or can
// no longer meet it.
template <class Parser>
bool Meets(const RecordReached<Parser>& reached, const RunStart& start) {
  return reached.record == start.record && reached.at.position == start.position;
}
template <class Parser>
bool CanMeet(const RecordReached<Parser>& reached, const RunStart& start) {
  return Meets(reached, start) || (reached.record < start.record && reached.at.position < start.position);
}

// Follows the reading in order from `reached` through the finished runs to
// the end of the table, taking each run it meets.
template <class Parser>
void FollowRuns(Parser& main, ReadRecord<Parser> read, RecordReached<Parser>& reached, int count,
                std::vector<std::unique_ptr<TableRun<Parser>>>& runs, int* partsTaken) {
  std::size_t next = 0;
  while (reached.record <= count) {
    while (next < runs.size() && (!runs[next]->started || !CanMeet(reached, runs[next]->start))) ++next;
    if (next < runs.size() && Meets(reached, runs[next]->start)) {
      reached = runs[next]->reached;
      main.Resume(reached.at);
      if (partsTaken != nullptr) ++*partsTaken;
      ++next;
      continue;
    }
    const bool target = next < runs.size();
    ReadUpTo(main, read, reached, target ? runs[next]->start.record : count + 1,
             target ? runs[next]->start.position : std::string_view::npos);
  }
}

// Makes room for every record of the table and starts a run at each start
// that `plan` gives; none where the table as it began would not fit in what is
// left of the file (its count does not match: it is read in order, and fails
// there as it must).
template <class Parser, class MakeRoom>
std::vector<std::unique_ptr<TableRun<Parser>>> StartRuns(Parser& main, ReadRecord<Parser> read, int count,
                                                         const std::vector<RunStart>& plan, MakeRoom makeRoom) {
  std::vector<std::unique_ptr<TableRun<Parser>>> runs;
  if (plan.empty()) return runs;
  makeRoom(count);
  const int baseLine = main.CurrentLine();
  for (const RunStart& start : plan) runs.push_back(std::make_unique<TableRun<Parser>>(main, start, baseLine, read));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const bool last = i + 1 == runs.size();
    runs[i]->stopRecord = last ? count + 1 : runs[i + 1]->start.record;
    runs[i]->stopPosition = last ? std::string_view::npos : runs[i + 1]->start.position;
  }
  for (auto& run : runs) run->started = run->thread.Start(&TableRun<Parser>::Body, run.get());
  return runs;
}

// Reads records 1 to `count` of a table with `read`, from where `main` stands.
// `makeRoom(count)` gives the table (and its lines) all its records, where
// runs are to write into them.
template <class Parser, class MakeRoom>
void ReadTableInRuns(Parser& main, int count, const TableThreads& setting, ReadRecord<Parser> read,
                     MakeRoom makeRoom) {
  RecordReached<Parser> reached{main.Boundary(), 1};
  std::vector<std::size_t> sampleStarts;
  const int sampled = std::min(count, std::max(setting.sampleRecords, 1));
  while (reached.record <= sampled) {
    sampleStarts.push_back(reached.at.position);
    ReadUpTo(main, read, reached, reached.record + 1, std::string_view::npos);
  }
  if (reached.record > count) return;
  sampleStarts.push_back(reached.at.position);
  const std::size_t bytesAhead = TableBytesAhead(sampleStarts, count);
  const int threads = bytesAhead <= main.content().size() - reached.at.position ? ThreadsForTable(setting, bytesAhead) : 1;
  std::vector<std::unique_ptr<TableRun<Parser>>> runs;
  if (threads > 1) runs = StartRuns(main, read, count, PlanRuns(main.content(), sampleStarts, count, threads), makeRoom);
  if (!runs.empty()) ReadUpTo(main, read, reached, runs.front()->start.record, runs.front()->start.position);
  // Every run ends before the main reading goes on into the records of any.
  for (auto& run : runs) run->thread.Join();
  FollowRuns(main, read, reached, count, runs, setting.partsTaken);
}
