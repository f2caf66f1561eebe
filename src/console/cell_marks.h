#pragma once
// A mark for each cell of the screen, kept and looked at 64 cells at a time:
// a text printed over a row's share of cells is marked in a word or two, not
// cell by cell.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "console/frame.h"

class CellMarks {
 public:
  // Marks the cells from `first` up to `end` (not included) and hands the runs
  // of them that were not marked yet to `fresh(from, to)`, in order.
  template <class Runs>
  void Mark(std::size_t first, std::size_t end, Runs&& fresh) {
    for (std::size_t cell = first; cell < end;) {
      const std::size_t word = cell / kWordCells;
      const std::size_t bit = cell % kWordCells;
      const std::size_t span = std::min(kWordCells - bit, end - cell);
      const std::uint64_t range = LowBits(span) << bit;
      const std::uint64_t unmarked = range & ~words_[word];
      words_[word] |= range;
      EachRun(unmarked, word * kWordCells, fresh);
      cell += span;
    }
  }

  // Hands every run of marked cells to `marked(from, to)`, in order.
  template <class Runs>
  void ForEachRun(Runs&& marked) const {
    for (std::size_t word = 0; word < words_.size(); ++word) EachRun(words_[word], word * kWordCells, marked);
  }

 private:
  static constexpr std::size_t kWordCells = 64;

  static constexpr std::uint64_t LowBits(std::size_t count) {
    return count >= kWordCells ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  }

  template <class Runs>
  static void EachRun(std::uint64_t bits, std::size_t base, Runs& runs) {
    while (bits != 0) {
      const auto start = static_cast<std::size_t>(std::countr_zero(bits));
      const auto length = static_cast<std::size_t>(std::countr_one(bits >> start));
      runs(base + start, base + start + length);
      bits &= ~(LowBits(length) << start);
    }
  }

  std::array<std::uint64_t, (kScreenRows * kScreenColumns + kWordCells - 1) / kWordCells> words_{};
};
