#pragma once
// The input data file as stretches of lines, each of which can be made apart
// from the others once the counts are known: the lines before the tables, a
// run of records of one table, the lines between tables. Made one after the
// other in their order, they give the whole file.
#include <cstddef>
#include <functional>
#include <vector>

#include "console/decimal_digits.h"
#include "model/frame_model.h"

// What a line holds beside its value, at most.
inline constexpr std::size_t kLineEnd = 2;  // CR LF
inline constexpr std::size_t kLongestNumberLine = kLongestNumberPrintForm + kLineEnd;
inline constexpr std::size_t kMostAddedToText = 2;  // the quotes, or the leading tab

enum class FilePart {
  opening,     // the heading and the four counts
  nodes,
  crossbeams,
  modulus,     // the elastic modulus
  sections,
  members,
  loadCounts,  // the two counts of a load case
  nodalLoads,
  memberLoads,
};

struct FileStretch {
  FilePart part = FilePart::opening;
  int loadCase = 0;  // for the parts of a load case, from 1
  int first = 0;     // for a table, its first record, from 1
  int count = 0;     // and how many records
  bool operator==(const FileStretch&) const = default;
};

// The stretches of the file of `model` in file order. A table is cut into
// runs whose lines take at most `runBytes` while every text value is held
// inside its FieldText (a longer value makes its run longer); 0 keeps each
// table whole. An empty table has no stretch.
std::vector<FileStretch> FileStretches(const FrameModel& model, std::size_t runBytes);
// The same stretches handed to `visit` one by one, without a list.
using StretchVisit = std::function<void(const FileStretch& stretch)>;
void ForEachStretch(const FrameModel& model, std::size_t runBytes, const StretchVisit& visit);

// Consecutive stretches [begin, end) of a list that one thread makes into one
// buffer: as many as take at most `runBytes` together (a larger one alone),
// so that the many small load tables of a frame of many cases do not each
// cost a hand-over.
struct StretchGroup {
  std::size_t begin;
  std::size_t end;
};
std::vector<StretchGroup> GroupedStretches(const FrameModel& model, const std::vector<FileStretch>& stretches,
                                           std::size_t runBytes);

// The bytes of the whole file when every text value is held inside its
// FieldText, as nearly every one is, counted from the tables' sizes alone.
std::size_t ExpectedFileSize(const FrameModel& model);
