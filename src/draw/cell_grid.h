#pragma once
// Square cells over the picture, each with the numbers of what meets it, in
// the order they were added. A cell holds only its first and last link, and a
// link up to seven numbers and the next link (half a cache line), so that a
// cell met by a few things (most of a drawing) costs a few bytes, not a
// container of its own, and one met by thousands reads them in runs; cells
// are kept in square tiles, found by their place, so that only the parts of
// the picture where something stands take room.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>

class CellGrid {
 public:
  explicit CellGrid(double cellSize) : cellSize_(cellSize) {}
  double cellSize() const { return cellSize_; }
  // The column (or row) of the cells that holds `coordinate`.
  std::int64_t CellOf(double coordinate) const {
    return static_cast<std::int64_t>(std::floor(std::clamp(coordinate, -1e9, 1e9) / cellSize_));
  }

  void Add(std::int64_t column, std::int64_t row, std::uint32_t number);
  // Calls `visit` with each number of the cell in turn until it returns true;
  // whether one did.
  template <class Visit>
  bool AnyOf(std::int64_t column, std::int64_t row, Visit&& visit) const;

 private:
  static constexpr std::uint32_t kNone = 0xffffffff;
  static constexpr int kTileBits = 4;  // a tile is 16 x 16 cells
  static constexpr int kTileSide = 1 << kTileBits;
  struct Tile {
    Tile() {
      first.fill(kNone);
      last.fill(kNone);
    }
    std::array<std::uint32_t, kTileSide * kTileSide> first;
    std::array<std::uint32_t, kTileSide * kTileSide> last;
  };
  static constexpr std::size_t kNumbersInALink = 7;
  struct Link {
    Link() { numbers.fill(kNone); }
    std::array<std::uint32_t, kNumbersInALink> numbers;  // kNone where unused
    std::uint32_t next = kNone;
  };
  static std::int64_t TileKey(std::int64_t column, std::int64_t row);
  static std::size_t CellInTile(std::int64_t column, std::int64_t row);

  double cellSize_;
  std::unordered_map<std::int64_t, Tile> tiles_;
  std::deque<Link> links_;  // grows without moving what it holds
};

template <class Visit>
bool CellGrid::AnyOf(std::int64_t column, std::int64_t row, Visit&& visit) const {
  const auto tile = tiles_.find(TileKey(column, row));
  if (tile == tiles_.end()) return false;
  for (std::uint32_t link = tile->second.first[CellInTile(column, row)]; link != kNone; link = links_[link].next) {
    for (const std::uint32_t number : links_[link].numbers) {
      if (number == kNone) return false;  // the last link's end
      if (visit(number)) return true;
    }
  }
  return false;
}
