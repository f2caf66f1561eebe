#pragma once
// The lines of the crossbeams' node numbers, all crossbeams in one table: a
// crossbeam names from 0 to 19 nodes, so each keeps the line of its first
// number and a byte a number (as CompactLines does), in one array shared by
// all of them.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/compact_lines.h"

struct CrossbeamLines {
  std::vector<int> nodes;  // nodes[k - 1]: the node number at position k
  int terminator = 0;
  int node(int position) const { return LineOf(nodes, position); }
};

// Crossbeams numbered from 1, appended in order.
class CrossbeamLinesTable {
 public:
  std::size_t size() const { return firstLines_.size(); }
  bool empty() const { return firstLines_.empty(); }
  void reserve(std::size_t count);

  void Append(const CrossbeamLines& crossbeam);
  // Crossbeam `number`; no nodes and a terminator of 0 when there is none.
  CrossbeamLines at(int number) const;

 private:
  bool AppendSteps(const CrossbeamLines& crossbeam);
  CrossbeamLines FarCrossbeam(std::size_t index) const;

  std::vector<int> firstLines_;  // of its first number, a node or the terminating 0
  // Where the steps of each crossbeam begin in steps_: its nodes', then its
  // terminator's. Those of crossbeam i end where those of i + 1 begin; a
  // crossbeam in the side table has none.
  std::vector<std::uint32_t> stepsBegin_;
  std::vector<std::uint8_t> steps_;
  std::vector<std::pair<std::size_t, CrossbeamLines>> farCrossbeams_;  // by index, in order
};

inline CrossbeamLines LineOf(const CrossbeamLinesTable& table, int number) { return table.at(number); }
