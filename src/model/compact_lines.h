#pragma once
// A table of the lines of records that each hold the same values, kept small.
// A large file has millions of such values, nearly all a line or two apart:
// each further value of a record is told by one byte, its step, of how many
// lines below the record's first value it stands.
//
// A record whose values lie further apart than a byte tells (a free-format
// file may spread a record over any number of lines), or that the bytes
// cannot tell at all, is kept whole in a side table: every record gives back
// exactly the lines it was given.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// How a record of lines is read as its values in order and made again from
// them; each record type of value_lines.h names its fields here.
template <class Record>
struct LineLayout;

template <class Record, auto... Fields>
struct NamedLineLayout {
  static constexpr std::size_t kValues = sizeof...(Fields);
  using Values = std::array<int, kValues>;
  static Values ValuesOf(const Record& record) { return {(record.*Fields)...}; }
  static Record RecordOf(const Values& values) {
    Record record;
    std::size_t k = 0;
    ((record.*Fields = values[k++]), ...);
    return record;
  }
};

template <std::size_t N>
struct LineLayout<std::array<int, N>> {
  static constexpr std::size_t kValues = N;
  using Values = std::array<int, N>;
  static Values ValuesOf(const Values& record) { return record; }
  static Values RecordOf(const Values& values) { return values; }
};

// The byte that stands for a value of a record, from the line of the record's
// first value: how many lines further it stands, or one of the two marks.
namespace line_steps {
inline constexpr std::uint8_t kNotInFile = 0xFF;  // a line of 0
inline constexpr std::uint8_t kFar = 0xFE;        // a byte cannot tell it: the record goes aside
inline constexpr int kLargestStep = 0xFD;

// The step of `line` from `first`, or kFar when a byte cannot hold it.
inline std::uint8_t StepOf(int first, int line) {
  if (line == 0) return kNotInFile;
  const long long step = static_cast<long long>(line) - first;
  return first > 0 && step >= 0 && step <= kLargestStep ? static_cast<std::uint8_t>(step) : kFar;
}
inline int LineAt(int first, std::uint8_t step) { return step == kNotInFile ? 0 : first + step; }
}  // namespace line_steps

// Records numbered from 1, appended in order. A record keeps two bytes of how
// far its first line stands from that of the first record of its block of 64,
// and one byte that names its steps among the few layouts the table has met
// (a file lays all its records of a kind out alike, or nearly).
template <class Record>
class CompactLines {
  using Layout = LineLayout<Record>;
  static_assert(Layout::kValues >= 2);
  using Values = typename Layout::Values;
  using Steps = std::array<std::uint8_t, Layout::kValues - 1>;
  static constexpr std::size_t kBlock = 64;
  static constexpr std::uint8_t kFarRecord = 0xFF;  // as a layout: the record is in the side table
  static constexpr std::size_t kLayoutsKept = kFarRecord;

 public:
  std::size_t size() const { return layoutIds_.size(); }
  bool empty() const { return layoutIds_.empty(); }
  void reserve(std::size_t count) {
    blockFirstLines_.reserve(count / kBlock + 1);
    firstLineOffsets_.reserve(count);
    layoutIds_.reserve(count);
  }

  void Append(const Record& record) {
    const Values values = Layout::ValuesOf(record);
    if (size() % kBlock == 0) blockFirstLines_.push_back(values[0]);
    const std::optional<std::uint16_t> offset = OffsetInBlock(values[0]);
    const std::optional<std::uint8_t> layout = offset ? LayoutIdOf(values) : std::nullopt;
    if (!layout) [[unlikely]] farRecords_.emplace_back(size(), record);
    firstLineOffsets_.push_back(offset.value_or(0));
    layoutIds_.push_back(layout.value_or(kFarRecord));
  }

  // Record `number`; all its lines 0 when there is no such record.
  Record at(int number) const {
    if (number < 1 || static_cast<std::size_t>(number) > size()) return Record{};
    const auto index = static_cast<std::size_t>(number - 1);
    const std::uint8_t layout = layoutIds_[index];
    if (layout == kFarRecord) [[unlikely]] return FarRecord(index);
    const Steps& steps = layouts_[layout];
    Values values{};
    values[0] = blockFirstLines_[index / kBlock] + firstLineOffsets_[index];
    for (std::size_t k = 1; k < values.size(); ++k) values[k] = line_steps::LineAt(values[0], steps[k - 1]);
    return Layout::RecordOf(values);
  }
  Record back() const { return at(static_cast<int>(size())); }

 private:
  // The offset of `first` from the first line of the last block; none when
  // two bytes cannot hold it.
  std::optional<std::uint16_t> OffsetInBlock(int first) const {
    const long long offset = static_cast<long long>(first) - blockFirstLines_.back();
    if (offset < 0 || offset > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    return static_cast<std::uint16_t>(offset);
  }

  // The layout of the steps of `values`, added when it is new; none when a
  // byte cannot tell a step or every layout is taken.
  std::optional<std::uint8_t> LayoutIdOf(const Values& values) {
    Steps steps{};
    for (std::size_t k = 1; k < values.size(); ++k) {
      steps[k - 1] = line_steps::StepOf(values[0], values[k]);
      if (steps[k - 1] == line_steps::kFar) return std::nullopt;
    }
    if (lastLayout_ < layouts_.size() && layouts_[lastLayout_] == steps) return lastLayout_;
    const auto layout = static_cast<std::size_t>(std::find(layouts_.begin(), layouts_.end(), steps) - layouts_.begin());
    if (layout == layouts_.size()) {
      if (layout == kLayoutsKept) return std::nullopt;
      layouts_.push_back(steps);
    }
    lastLayout_ = static_cast<std::uint8_t>(layout);
    return lastLayout_;
  }

  Record FarRecord(std::size_t index) const {
    const auto found = std::lower_bound(farRecords_.begin(), farRecords_.end(), index,
                                        [](const auto& far, std::size_t wanted) { return far.first < wanted; });
    return found->second;
  }

  std::vector<int> blockFirstLines_;  // of the first record of each block
  std::vector<std::uint16_t> firstLineOffsets_;
  std::vector<std::uint8_t> layoutIds_;  // in layouts_, or kFarRecord
  std::vector<Steps> layouts_;
  std::uint8_t lastLayout_ = 0;  // most records have the layout of the one before
  std::vector<std::pair<std::size_t, Record>> farRecords_;  // by index, in order
};

// The line of element `number` (from 1) of `table`; 0 when the reader did not
// meet it (a model built in memory has no lines).
template <class Line>
const Line& LineOf(const std::vector<Line>& table, int number) {
  static const Line kNotMet{};
  if (number < 1 || static_cast<std::size_t>(number) > table.size()) return kNotMet;
  return table[static_cast<std::size_t>(number - 1)];
}
template <class Record>
Record LineOf(const CompactLines<Record>& table, int number) {
  return table.at(number);
}
