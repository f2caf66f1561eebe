/*
 * Files numbers under grid cells as chains of links, all held in one deque and named by their
 * index in it.
 */
#include "draw/cell_grid.h"

// The shifts round down for negatives too: column -1 falls in tile -1, column 16 in tile 1.
std::int64_t CellGrid::TileKey(std::int64_t column, std::int64_t row) {
  return ((column >> kTileBits) << 32) ^ ((row >> kTileBits) & 0xffffffff);
}

std::size_t CellGrid::CellInTile(std::int64_t column, std::int64_t row) {
  constexpr std::int64_t kMask = kTileSide - 1;
  return static_cast<std::size_t>((row & kMask) * kTileSide + (column & kMask));
}

void CellGrid::Add(std::int64_t column, std::int64_t row, std::uint32_t number) {
  Tile& tile = tiles_[TileKey(column, row)];
  const std::size_t cell = CellInTile(column, row);
  if (tile.last[cell] != kNone) {
    Link& last = links_[tile.last[cell]];
    // Slots fill front to back, because AnyOf takes the first kNone as the end of the cell.
    for (std::uint32_t& slot : last.numbers) {
      if (slot == kNone) {
        slot = number;
        return;
      }
    }
  }
  const auto link = static_cast<std::uint32_t>(links_.size());
  links_.emplace_back();
  links_.back().numbers[0] = number;
  if (tile.last[cell] == kNone) {
    tile.first[cell] = link;
  } else {
    links_[tile.last[cell]].next = link;
  }
  tile.last[cell] = link;
}
