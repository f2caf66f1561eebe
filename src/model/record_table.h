#pragma once
// A table of records numbered from 1, as every table of the program is.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "console/whole_number.h"

template <class Record>
class RecordTable {
 public:
  int count() const { return static_cast<int>(records_.size()); }
  bool empty() const { return records_.empty(); }

  // Record `number`, 1 to count(); any other number is a fault of the caller.
  Record& operator[](int number) { return records_.at(Index(number)); }
  const Record& operator[](int number) const { return records_.at(Index(number)); }

  void Append(Record record) { records_.push_back(std::move(record)); }
  // A new empty last record, to be filled in place (nothing is moved).
  Record& AppendNew() { return records_.emplace_back(); }
  // The new record becomes number `behind` + 1; `behind` is 0 to count().
  void InsertBehind(int behind, Record record = Record{}) {
    if (behind < 0 || behind > count()) throw std::out_of_range("RecordTable::InsertBehind");
    records_.insert(records_.begin() + behind, std::move(record));
  }
  // Deletes record `number`, 1 to count(); the later records move down by one.
  void Delete(int number) { records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(Index(number))); }
  void Reserve(std::size_t size) { records_.reserve(size); }
  // Empty records are added, or the last ones dropped, to `size` records.
  void Resize(std::size_t size) { records_.resize(size); }
  // Where the records reserved for stand, and their bytes, used or not: for
  // code that prepares that memory.
  std::pair<const void*, std::size_t> ReservedMemory() const {
    return {records_.data(), records_.capacity() * sizeof(Record)};
  }
  void Clear() { records_.clear(); }

  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }
  bool operator==(const RecordTable&) const = default;

 private:
  std::size_t Index(int number) const {
    if (number < 1 || number > count()) throw std::out_of_range("RecordTable: no such record");
    return static_cast<std::size_t>(number - 1);
  }
  std::vector<Record> records_;
};

// The record number a typed number stands for, when it is a whole number from
// `lowest` to `highest`; empty for a fraction or a number out of range.
inline std::optional<int> RecordNumber(float typed, int lowest, int highest) {
  const auto whole = WholeNumber(typed);
  if (!whole || static_cast<double>(*whole) != static_cast<double>(typed)) return std::nullopt;
  if (*whole < lowest || *whole > highest) return std::nullopt;
  return whole;
}
