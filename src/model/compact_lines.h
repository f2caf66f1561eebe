#pragma once
// A table of the lines of records that each hold the same values, kept small:
// a record holds the line of its first value and, for each further value, one
// byte of how many lines further down it stands. A large file has millions of
// such values, nearly all a line or two apart.
//
// A record whose values lie further apart than a byte tells (a free-format
// file may spread a record over any number of lines), or that the bytes
// cannot tell at all, is kept whole in a side table: every record gives back
// exactly the lines it was given.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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
inline constexpr std::uint8_t kFar = 0xFE;        // the record is in the side table
inline constexpr int kLargestStep = 0xFD;

// The step of `line` from `first`, or kFar when a byte cannot hold it.
inline std::uint8_t StepOf(int first, int line) {
  if (line == 0) return kNotInFile;
  const long long step = static_cast<long long>(line) - first;
  return first > 0 && step >= 0 && step <= kLargestStep ? static_cast<std::uint8_t>(step) : kFar;
}
inline int LineAt(int first, std::uint8_t step) { return step == kNotInFile ? 0 : first + step; }
}  // namespace line_steps

// Records numbered from 1, appended in order.
template <class Record>
class CompactLines {
  using Layout = LineLayout<Record>;
  static_assert(Layout::kValues >= 2);
  using Steps = std::array<std::uint8_t, Layout::kValues - 1>;

 public:
  std::size_t size() const { return firstLines_.size(); }
  bool empty() const { return firstLines_.empty(); }
  void reserve(std::size_t count) {
    firstLines_.reserve(count);
    steps_.reserve(count);
  }

  void Append(const Record& record) {
    const typename Layout::Values values = Layout::ValuesOf(record);
    Steps steps{};
    bool far = false;
    for (std::size_t k = 1; k < values.size(); ++k) {
      steps[k - 1] = line_steps::StepOf(values[0], values[k]);
      far = far || steps[k - 1] == line_steps::kFar;
    }
    if (far) {
      steps[0] = line_steps::kFar;
      farRecords_.emplace_back(size(), record);
    }
    firstLines_.push_back(values[0]);
    steps_.push_back(steps);
  }

  // Record `number`; all its lines 0 when there is no such record.
  Record at(int number) const {
    if (number < 1 || static_cast<std::size_t>(number) > size()) return Record{};
    const auto index = static_cast<std::size_t>(number - 1);
    const Steps& steps = steps_[index];
    if (steps[0] == line_steps::kFar) [[unlikely]] return FarRecord(index);
    typename Layout::Values values{};
    values[0] = firstLines_[index];
    for (std::size_t k = 1; k < values.size(); ++k) values[k] = line_steps::LineAt(values[0], steps[k - 1]);
    return Layout::RecordOf(values);
  }
  Record back() const { return at(static_cast<int>(size())); }

 private:
  Record FarRecord(std::size_t index) const {
    const auto found = std::lower_bound(farRecords_.begin(), farRecords_.end(), index,
                                        [](const auto& far, std::size_t wanted) { return far.first < wanted; });
    return found->second;
  }

  std::vector<int> firstLines_;
  std::vector<Steps> steps_;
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
