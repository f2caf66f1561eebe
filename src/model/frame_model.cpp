/*
 * Converts a crossbeam between its zero-ended array and a plain list of node numbers, and does the
 * index arithmetic of LoadTable, which keeps its loads row after row in one vector of floats.
 * Loads and columns count from 1; Offset checks them and gives the index.
 */
#include "model/frame_model.h"

#include <algorithm>
#include <stdexcept>

std::vector<float> CrossbeamNodes(const Crossbeam& crossbeam) {
  std::vector<float> nodes;
  for (int position = 1; position <= kCrossbeamPositions && crossbeam[position] != 0; ++position) {
    nodes.push_back(crossbeam[position]);
  }
  return nodes;
}

Crossbeam CrossbeamOf(const std::vector<float>& nodes) {
  if (nodes.size() > static_cast<std::size_t>(kMaxCrossbeamNodes)) {
    throw std::length_error("a crossbeam holds at most 19 nodes");
  }
  // All positions start at 0, so the one behind the last node already ends the list: 19 nodes fill
  // 1 to 19 and leave 20 at 0.
  Crossbeam crossbeam{};
  std::copy(nodes.begin(), nodes.end(), crossbeam.begin() + 1);
  return crossbeam;
}

bool HasSpringConstant(const Node& node) {
  // A loop: the code is 3 characters, shorter than a call of the library search.
  return std::any_of(node.restraint.code().begin(), node.restraint.code().end(), [](char c) { return c == 'C'; });
}

int SectionValueCount(const Section& section) { return section.shape == "R" ? 2 : 3; }

std::size_t LoadTable::Offset(int load, int column) const {
  if (load < 1 || load > count() || column < 1 || column > valuesPerLoad()) {
    throw std::out_of_range("LoadTable: no such load value");
  }
  // With 4 values per load, load 3, column 2 stands at 2 * 4 + 1 = 9.
  return static_cast<std::size_t>((load - 1) * valuesPerLoad() + (column - 1));
}

void LoadTable::InsertBehind(int behind) {
  if (behind < 0 || behind > count()) throw std::out_of_range("LoadTable::InsertBehind");
  values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(behind) * valuesPerLoad(),
                 static_cast<std::size_t>(valuesPerLoad()), 0.0F);
}

void LoadTable::Delete(int load) {
  const auto first = values_.begin() + static_cast<std::ptrdiff_t>(Offset(load, 1));
  values_.erase(first, first + valuesPerLoad());
}

void LoadTable::Append(const std::vector<float>& values) {
  // A row of another length would shift the loads appended after it.
  if (static_cast<int>(values.size()) != valuesPerLoad()) throw std::invalid_argument("LoadTable::Append");
  values_.insert(values_.end(), values.begin(), values.end());
}
