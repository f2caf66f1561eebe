#include "model/table_runs.h"

#include <sched.h>

#include <algorithm>
#include <cstdint>

namespace {

// Below this many bytes a table is read faster on one thread than the
// threads take to start and the runs to be planned.
constexpr std::size_t kSmallestTableBytes = std::size_t{1} << 19;
constexpr int kMostThreads = 4;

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

// The first record (counted from 0) that the layout, repeated from the first
// record, puts at the start of a line at or after `line` (counted from the
// first record's), and its line.
std::pair<std::int64_t, std::int64_t> FirstRecordFrom(const SampleLayout& layout, std::int64_t line) {
  const auto sampled = static_cast<std::int64_t>(layout.lineOf.size());
  for (std::int64_t repeat = line / layout.lines;; ++repeat) {
    for (std::int64_t r = 0; r < sampled; ++r) {
      const std::int64_t at = repeat * layout.lines + layout.lineOf[static_cast<std::size_t>(r)];
      if (at >= line && layout.beginsLine[static_cast<std::size_t>(r)]) return {repeat * sampled + r, at};
    }
  }
}

}  // namespace

int ThreadsForTable(const TableThreads& setting, std::size_t tableBytes) {
  if (setting.threads > 0) return setting.threads;
  if (tableBytes < kSmallestTableBytes) return 1;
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
  const double bytesAhead = static_cast<double>(TableBytesAhead(sampleStarts, count));
  std::size_t position = from;
  std::int64_t line = layout.sampleLines;  // from the first record's
  for (int run = 1; run < threads; ++run) {
    const auto target = from + static_cast<std::size_t>(bytesAhead * run / threads);
    if (target >= content.size()) break;
    if (target > position) {
      line += static_cast<std::int64_t>(CountLineEnds(content.substr(position, target - position)));
      position = target;
    }
    const auto [record, recordLine] = FirstRecordFrom(layout, line + (AtLineStart(content, position) ? 0 : 1));
    for (; line < recordLine; ++line) {
      const std::size_t lineEnd = content.find('\n', position);
      if (lineEnd == std::string_view::npos) return plan;
      position = lineEnd + 1;
    }
    const std::int64_t number = record + 1;
    if (number > count || position >= content.size()) break;
    if (number <= sampled || (!plan.empty() && number <= plan.back().record)) continue;
    plan.push_back({position, static_cast<int>(number), static_cast<int>(line - layout.sampleLines)});
  }
  return plan;
}
