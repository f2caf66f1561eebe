/*
 * Divides the file form of a frame model into consecutive stretches, bounds their size in bytes
 * and packs neighbouring stretches into groups. ForEachStretch fixes the order of the parts, and
 * both the stretch list and the expected file size come from that one walk, so they agree on what
 * the file holds. The bounds rest on record counts and the lengths of two model texts, not on
 * formatted output.
 */
#include "model/input_data_stretches.h"

#include <algorithm>
#include <string>

namespace {

// The lines a record of each table takes at most while its text values are
// held inside their FieldTexts.
std::size_t RecordBound(FilePart part) {
  constexpr std::size_t kTextLine = FieldText::kInlineCapacity + kMostAddedToText + kLineEnd;
  switch (part) {
    case FilePart::nodes: return 4 * kTextLine;
    case FilePart::crossbeams: return (kCrossbeamPositions + 1) * kLongestNumberLine;
    case FilePart::sections: return 4 * kTextLine;
    case FilePart::members: return 6 * kTextLine;
    // The enumerator's numeric value serves as the number of lines per record, so renumbering
    // LoadKind changes this bound.
    case FilePart::nodalLoads: return static_cast<std::size_t>(LoadKind::nodal) * kLongestNumberLine;
    case FilePart::memberLoads: return static_cast<std::size_t>(LoadKind::member) * kLongestNumberLine;
    case FilePart::opening:
    case FilePart::modulus:
    case FilePart::loadCounts: break;
  }
  // Parts that are not tables give 0, and EachRun divides by this result, so it must be given
  // table parts only.
  return 0;
}

std::size_t TableBound(FilePart part, int records) { return RecordBound(part) * static_cast<std::size_t>(records); }

std::size_t TextLineBound(const std::string& text) { return text.size() + kMostAddedToText + kLineEnd; }

// The bytes the lines of `stretch` take at most while its text values are
// held inside their FieldTexts.
std::size_t StretchBound(const FrameModel& model, const FileStretch& stretch) {
  switch (stretch.part) {
    case FilePart::opening: return TextLineBound(model.heading) + 4 * kLongestNumberLine;
    case FilePart::modulus: return TextLineBound(model.elasticModulus);
    case FilePart::loadCounts: return 2 * kLongestNumberLine;
    default: return TableBound(stretch.part, stretch.count);
  }
}

// The runs of a table of `records` records, in order.
void EachRun(FilePart part, int loadCase, int records, std::size_t runBytes, const StretchVisit& visit) {
  // A runBytes of 0 means no limit: the whole table becomes one run.
  const std::size_t fitting = runBytes == 0 ? static_cast<std::size_t>(records) : runBytes / RecordBound(part);
  // The lower limit of 1 keeps the loop advancing when a single record exceeds runBytes;
  // max(records, 1) keeps the clamp range valid for an empty table. With 10 records of 100 bytes
  // and runBytes 350, perRun is 3 and the runs start at 1, 4, 7 and 10, the last holding one
  // record.
  const int perRun = static_cast<int>(std::clamp<std::size_t>(fitting, 1, std::max(records, 1)));
  // Records are numbered from 1, and an empty table gets no visit.
  for (int first = 1; first <= records; first += perRun) visit({part, loadCase, first, std::min(perRun, records - first + 1)});
}

}  // namespace

void ForEachStretch(const FrameModel& model, std::size_t runBytes, const StretchVisit& visit) {
  visit({FilePart::opening});
  EachRun(FilePart::nodes, 0, model.nodeCount(), runBytes, visit);
  EachRun(FilePart::crossbeams, 0, model.crossbeamCount(), runBytes, visit);
  visit({FilePart::modulus});
  EachRun(FilePart::sections, 0, model.sectionCount(), runBytes, visit);
  EachRun(FilePart::members, 0, model.memberCount(), runBytes, visit);
  for (int loadCase = 1; loadCase <= model.loadCaseCount(); ++loadCase) {
    const LoadCase& loads = model.loadCases[loadCase];
    // Visited even when the load case has no loads.
    visit({FilePart::loadCounts, loadCase});
    EachRun(FilePart::nodalLoads, loadCase, loads.nodalLoads.count(), runBytes, visit);
    EachRun(FilePart::memberLoads, loadCase, loads.memberLoads.count(), runBytes, visit);
  }
}

std::vector<FileStretch> FileStretches(const FrameModel& model, std::size_t runBytes) {
  std::vector<FileStretch> stretches;
  ForEachStretch(model, runBytes, [&stretches](const FileStretch& stretch) { stretches.push_back(stretch); });
  return stretches;
}

// Counted from the tables' sizes alone, without a look at every value.
std::size_t ExpectedFileSize(const FrameModel& model) {
  std::size_t size = 0;
  // The table bounds grow linearly with the count, so unsplit tables give the same sum as split
  // ones.
  ForEachStretch(model, 0, [&](const FileStretch& stretch) { size += StretchBound(model, stretch); });
  return size;
}

std::vector<StretchGroup> GroupedStretches(const FrameModel& model, const std::vector<FileStretch>& stretches,
                                           std::size_t runBytes) {
  std::vector<StretchGroup> groups;
  std::size_t groupBytes = 0;
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const std::size_t bytes = StretchBound(model, stretches[i]);
    // A stretch larger than runBytes still gets a group of its own. Bounds of 40, 50 and 30 with
    // runBytes 100 give the groups [0, 2) and [2, 3).
    if (groups.empty() || groupBytes + bytes > runBytes) {
      groups.push_back({i, i});
      groupBytes = 0;
    }
    groups.back().end = i + 1;
    groupBytes += bytes;
  }
  return groups;
}
