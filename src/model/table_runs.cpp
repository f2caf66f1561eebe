#include "model/table_runs.h"

#include <sched.h>
#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/memory_pages.h"

namespace {

// Below this many bytes a table is read faster on one thread than the
// threads take to start and the runs to be planned: a frame of 6 MB whose
// tables take 0.6 to 2 MB each is read in 17 ms where it took 23 in order,
// and tables of 0.5 MB gain nothing.
constexpr std::size_t kSmallestTableBytes = std::size_t{1} << 20;
constexpr int kMostThreads = 4;
// A table of fewer records is read in order whatever its bytes: below 2 MB
// but for values of hundreds of bytes.
constexpr int kFewestRecords = 1 << 14;

// The cores this process may run on (not the machine's: a test run may be
// held to two of them).
int CoresOfThisProcess() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 1;
  return std::max(CPU_COUNT(&cores), 1);
}

std::size_t CountLineEnds(std::string_view bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

bool AtLineStart(std::string_view content, std::size_t position) {
  return position == 0 || content[position - 1] == '\n';
}

// The layout of lines of the first records of a table, in its shortest
// repeat: where each record begins, in lines from the first, and whether it
// begins a line.
struct SampleLayout {
  std::vector<std::int64_t> lineOf;  // of record r + 1
  std::vector<bool> beginsLine;
  std::int64_t lines = 0;            // that the records of the repeat take
  std::int64_t sampleLines = 0;      // that the whole sample takes
};

// The fewest records after which the lines each record of `taken` takes
// repeat through the sample (a node of 4 lines in every ten, say).
std::size_t RepeatOf(const std::vector<std::int64_t>& taken, const std::vector<bool>& beginsLine) {
  for (std::size_t period = 1; period < taken.size(); ++period) {
    bool repeats = true;
    for (std::size_t r = period; r < taken.size() && repeats; ++r) {
      repeats = taken[r] == taken[r - period] && beginsLine[r] == beginsLine[r - period];
    }
    if (repeats) return period;
  }
  return taken.size();
}

SampleLayout LayoutOf(std::string_view content, const std::vector<std::size_t>& sampleStarts) {
  std::vector<std::int64_t> taken;
  std::vector<bool> beginsLine;
  for (std::size_t r = 0; r + 1 < sampleStarts.size(); ++r) {
    beginsLine.push_back(AtLineStart(content, sampleStarts[r]));
    taken.push_back(static_cast<std::int64_t>(
        CountLineEnds(content.substr(sampleStarts[r], sampleStarts[r + 1] - sampleStarts[r]))));
  }
  const std::size_t period = RepeatOf(taken, beginsLine);
  SampleLayout layout;
  for (const std::int64_t lines : taken) layout.sampleLines += lines;
  for (std::size_t r = 0; r < period; ++r) {
    layout.lineOf.push_back(layout.lines);
    layout.beginsLine.push_back(beginsLine[r]);
    layout.lines += taken[r];
  }
  return layout;
}

// The first record from record `index` on (counted from 0) that the layout,
// repeated from the first record, puts at the start of a line, and its line
// (counted from the first record's).
std::pair<std::int64_t, std::int64_t> FirstRecordAtOrAfter(const SampleLayout& layout, std::int64_t index) {
  const auto period = static_cast<std::int64_t>(layout.lineOf.size());
  for (std::int64_t record = index;; ++record) {
    const auto r = static_cast<std::size_t>(record % period);
    if (layout.beginsLine[r]) return {record, record / period * layout.lines + layout.lineOf[r]};
  }
}

// The position behind the `lines`-th line end from `position` on; the size of
// `content` when it has fewer. Sixteen bytes are counted at once where the
// processor can.
std::size_t SkipLines(std::string_view content, std::size_t position, std::int64_t lines) {
  if (lines <= 0) return position;
  const char* const bytes = content.data();
#if defined(__SSE2__)
  const __m128i lineEnd = _mm_set1_epi8('\n');
  for (; position + 16 <= content.size(); position += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + position));
    const int ends = std::popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineEnd))));
    if (ends >= lines) break;
    lines -= ends;
  }
#endif
  for (; position < content.size(); ++position) {
    if (bytes[position] == '\n' && --lines == 0) return position + 1;
  }
  return content.size();
}

}  // namespace

bool MayReadOnThreads(const TableThreads& setting, int count) {
  if (setting.threads == 1 || count <= setting.sampleRecords) return false;
  return setting.threads > 1 || count >= kFewestRecords;
}

int ThreadsForTable(const TableThreads& setting, std::size_t tableBytes, std::size_t fileBytes) {
  if (setting.threads > 0) return setting.threads;
  // On threads, all the records of a table are made while its bytes are still
  // held; reading in order gives the bytes back as the records grow. A table
  // of more than half the file (a frame of short values, whose records take
  // twice their bytes) is read in order, so that the read stays within about
  // three times the file.
  if (tableBytes < kSmallestTableBytes || tableBytes > fileBytes / 2) return 1;
  return std::min(CoresOfThisProcess(), kMostThreads);
}

std::size_t TableBytesAhead(const std::vector<std::size_t>& sampleStarts, int count) {
  const std::size_t sampled = sampleStarts.size() - 1;
  const double bytesEach = static_cast<double>(sampleStarts.back() - sampleStarts.front()) / static_cast<double>(sampled);
  return static_cast<std::size_t>(bytesEach * static_cast<double>(static_cast<std::size_t>(count) - sampled));
}

std::vector<RunStart> PlanRuns(std::string_view content, const std::vector<std::size_t>& sampleStarts, int count,
                               int threads) {
  std::vector<RunStart> plan;
  const std::size_t from = sampleStarts.back();
  const SampleLayout layout = LayoutOf(content, sampleStarts);
  if (layout.lines == 0 || !AtLineStart(content, from) || !layout.beginsLine.front()) return plan;
  const auto sampled = static_cast<std::int64_t>(sampleStarts.size() - 1);
  std::size_t position = from;
  std::int64_t line = layout.sampleLines;  // from the first record's
  for (int run = 1; run < threads; ++run) {
    // An equal share of the records after the sample for each thread.
    const auto [record, recordLine] = FirstRecordAtOrAfter(layout, sampled + (count - sampled) * run / threads);
    if (record + 1 > count) break;
    position = SkipLines(content, position, recordLine - line);
    if (position >= content.size()) break;
    line = recordLine;
    if (!plan.empty() && record + 1 <= plan.back().record) continue;
    plan.push_back({position, static_cast<int>(record + 1), static_cast<int>(line - layout.sampleLines)});
  }
  return plan;
}

void MakePagesOf(const RecordBlocks& blocks, int firstRecord, int endRecord) {
  const auto pageSize = static_cast<std::uintptr_t>(PageSize());
  for (const RecordBlock& block : blocks) {
    if (block.begin == nullptr || endRecord <= firstRecord) continue;
    const auto begin = reinterpret_cast<std::uintptr_t>(block.begin) + static_cast<std::uintptr_t>(firstRecord - 1) * block.bytesEach;
    const auto end = reinterpret_cast<std::uintptr_t>(block.begin) + static_cast<std::uintptr_t>(endRecord - 1) * block.bytesEach;
    const std::uintptr_t pageBegin = begin / pageSize * pageSize;
    // A failure (an older system) leaves the faults to the writes.
    ::madvise(reinterpret_cast<void*>(pageBegin), end - pageBegin, MADV_POPULATE_WRITE);
  }
}
