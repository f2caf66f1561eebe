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
//   content(), stoppedForMain(), EndRunAt(position);
//   gaveBack(), ReadAllAgain(): a run gave back pages of its part of the file,
//     and the reading in order that must go through them starts again on the
//     whole file (rare: a run that is not taken);
//   EmptyPlacesFirst(bool): whether each record's place is emptied before it
//     is read (a run that was not taken may have written there).
#include <algorithm>
#include <array>
#include <atomic>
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

// Where the records of a table (or their lines) stand once they are all
// made: the first record's memory (null: none), and the bytes of each.
struct RecordBlock {
  const void* begin = nullptr;
  std::size_t bytesEach = 0;
};
using RecordBlocks = std::array<RecordBlock, 2>;

// Makes the pages of records `firstRecord` up to `endRecord` (from 1) of
// `blocks`, reserved memory of this process, ready: a run makes those it is
// to write on its own thread, so that the system's first touch of each page
// is shared out too.
void MakePagesOf(const RecordBlocks& blocks, int firstRecord, int endRecord);

// Where a reading stands: before record `record`.
template <class Parser>
struct RecordReached {
  typename Parser::BetweenRecords at;
  int record;
};

// Reads records with `read(parser, record)` while the next is before
// `stopRecord` and begins before `stopPosition`; `reached` is always where the
// record being read began, also when it throws or stops for the main reading.
// `read` is a type of its own (a lambda) for each table, so that it is built
// into the loop.
template <class Parser, class Read>
void ReadUpTo(Parser& parser, Read read, RecordReached<Parser>& reached, int stopRecord, std::size_t stopPosition) {
  while (reached.record < stopRecord && reached.at.position < stopPosition) {
    read(parser, reached.record);
    if (parser.stoppedForMain()) return;
    reached = {parser.Boundary(), reached.record + 1};
  }
}

// Set when the table has all its records: the runs wait for it before they
// write. Given up when the reading leaves before (an error, memory short):
// the runs then end without writing.
class RoomMade {
 public:
  RoomMade() = default;
  RoomMade(const RoomMade&) = delete;
  RoomMade& operator=(const RoomMade&) = delete;
  void Set() { Settle(kMade); }
  void GiveUp() { Settle(kGivenUp); }
  // Waits until the room is made or given up; true when it is made.
  bool WaitMade() const {
    state_.wait(kPending);
    return state_.load() == kMade;
  }

 private:
  static constexpr int kPending = 0;
  static constexpr int kMade = 1;
  static constexpr int kGivenUp = 2;
  void Settle(int settled) {
    int pending = kPending;
    if (state_.compare_exchange_strong(pending, settled)) state_.notify_all();
  }
  std::atomic<int> state_{kPending};
};

// Gives the room up on every way out of a table's reading, before the runs
// are joined: a run still waiting ends, and the room outlives every run.
class RoomGivenUpOnExit {
 public:
  explicit RoomGivenUpOnExit(RoomMade& room) : room_(room) {}
  RoomGivenUpOnExit(const RoomGivenUpOnExit&) = delete;
  RoomGivenUpOnExit& operator=(const RoomGivenUpOnExit&) = delete;
  ~RoomGivenUpOnExit() { room_.GiveUp(); }

 private:
  RoomMade& room_;
};

template <class Parser, class Read>
struct TableRun {
  TableRun(const Parser& main, RunStart begin, int baseLine, Read readRecord,
           const RecordBlocks& recordBlocks, const RoomMade& roomMade)
      : parser(main, begin.position, baseLine + begin.line),
        start(begin),
        reached{parser.Boundary(), begin.record},
        read(readRecord),
        blocks(recordBlocks),
        room(roomMade) {}
  static void Body(void* self) {
    auto* run = static_cast<TableRun*>(self);
    MakePagesOf(run->blocks, run->start.record, run->stopRecord);
    if (!run->room.WaitMade()) return;
    try {
      ReadUpTo(run->parser, run->read, run->reached, run->stopRecord, run->stopPosition);
    } catch (...) {  // met again in order, where it is the main reading's to throw
    }
  }
  Parser parser;
  RunStart start;
  RecordReached<Parser> reached;
  Read read;
  const RecordBlocks& blocks;
  const RoomMade& room;  // the table has all its records
  int stopRecord = 0;  // the next run's start
  std::size_t stopPosition = 0;
  bool started = false;
  HelperThread thread;  // declared last: joined before the rest goes
};

template <class Parser, class Read>
using TableRuns = std::vector<std::unique_ptr<TableRun<Parser, Read>>>;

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
template <class Parser, class Read>
void FollowRuns(Parser& main, Read read, RecordReached<Parser>& reached, int count, TableRuns<Parser, Read>& runs,
                int* partsTaken) {
  std::size_t next = 0;
  main.EmptyPlacesFirst(true);
  while (reached.record <= count) {
    for (; next < runs.size() && (!runs[next]->started || !CanMeet(reached, runs[next]->start)); ++next) {
      // The reading in order goes on through that run's bytes, or has read
      // into them already: they must be whole.
      if (runs[next]->started && runs[next]->parser.gaveBack()) Parser::ReadAllAgain();
    }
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

// Starts a run at each start of `plan`, each first making the pages of its
// records, then waiting for `room`.
template <class Parser, class Read>
void StartRuns(TableRuns<Parser, Read>& runs, Parser& main, Read read, int count,
               const std::vector<RunStart>& plan, const RecordBlocks& blocks, const RoomMade& room) {
  const int baseLine = main.CurrentLine();
  for (const RunStart& start : plan) {
    runs.push_back(std::make_unique<TableRun<Parser, Read>>(main, start, baseLine, read, blocks, room));
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const bool last = i + 1 == runs.size();
    runs[i]->stopRecord = last ? count + 1 : runs[i + 1]->start.record;
    runs[i]->stopPosition = last ? std::string_view::npos : runs[i + 1]->start.position;
    runs[i]->parser.EndRunAt(runs[i]->stopPosition);
  }
  for (auto& run : runs) run->started = run->thread.Start(&TableRun<Parser, Read>::Body, run.get());
}

// Reads records 1 to `count` of a table with `read`, from where `main` stands.
// `makeRoom(count)` gives the table (and its lines) all its records, where
// runs are to write into them; `blocks()` tells where they will stand. Runs
// are started only where the table as it began fits in what is left of the
// file (a count that does not match is read in order, and fails there).
template <class Parser, class Read, class MakeRoom, class Blocks>
void ReadTableInRuns(Parser& main, int count, const TableThreads& setting, Read read, MakeRoom makeRoom,
                     Blocks blocks) {
  main.EmptyPlacesFirst(false);
  RecordReached<Parser> reached{main.Boundary(), 1};
  if (!MayReadOnThreads(setting, count)) {  // a file of many small tables pays nothing for them
    ReadUpTo(main, read, reached, count + 1, std::string_view::npos);
    return;
  }
  std::vector<std::size_t> sampleStarts;
  const int sampled = std::min(count, std::max(setting.sampleRecords, 1));
  sampleStarts.reserve(static_cast<std::size_t>(sampled) + 1);
  while (reached.record <= sampled) {
    sampleStarts.push_back(reached.at.position);
    ReadUpTo(main, read, reached, reached.record + 1, std::string_view::npos);
  }
  if (reached.record > count) return;
  sampleStarts.push_back(reached.at.position);
  const std::size_t bytesAhead = TableBytesAhead(sampleStarts, count);
  const bool fits = bytesAhead <= main.content().size() - reached.at.position;
  const int threads = fits ? ThreadsForTable(setting, bytesAhead, main.content().size()) : 1;
  const std::vector<RunStart> plan = threads > 1 ? PlanRuns(main.content(), sampleStarts, count, threads)
                                                 : std::vector<RunStart>{};
  const RecordBlocks recordBlocks = plan.empty() ? RecordBlocks{} : blocks();
  RoomMade room;  // declared before the runs: it outlives their threads
  TableRuns<Parser, Read> runs;
  const RoomGivenUpOnExit giveUp(room);  // left first, on any way out
  if (!plan.empty()) {
    StartRuns(runs, main, read, count, plan, recordBlocks, room);
    makeRoom(count);
    room.Set();
    ReadUpTo(main, read, reached, runs.front()->start.record, runs.front()->start.position);
  }
  // Every run ends before the main reading goes on into the records of any.
  for (auto& run : runs) run->thread.Join();
  FollowRuns(main, read, reached, count, runs, setting.partsTaken);
  main.EmptyPlacesFirst(false);
}
