#pragma once
// Union-find over items 0..count-1 with path halving; the lower item stays the
// representative, so a set is named by its lowest item.
#include <numeric>
#include <utility>
#include <vector>

class DisjointSets {
 public:
  explicit DisjointSets(int count) : parent_(static_cast<std::size_t>(count)) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  int Find(int item) {
    while (parent_[static_cast<std::size_t>(item)] != item) {
      int& up = parent_[static_cast<std::size_t>(item)];
      up = parent_[static_cast<std::size_t>(up)];
      item = up;
    }
    return item;
  }
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a > b) std::swap(a, b);
    parent_[static_cast<std::size_t>(b)] = a;
  }

 private:
  std::vector<int> parent_;
};
