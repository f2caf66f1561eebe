#pragma once
// The value labels of the results' drawing, each placed at the first of its
// candidate places that is clear of the labels placed before it and of the
// shapes it was told to keep clear of.
#include <vector>

#include "draw/shapes.h"

class ResultLabels {
 public:
  // Nothing is placed over `shapes` (their boxes).
  void KeepClearOf(const Shapes& shapes);
  // The first candidate that is clear, taken; the first one when none is.
  TextShape Place(const std::vector<TextShape>& candidates);

 private:
  bool Clear(const Bounds& box) const;
  std::vector<Bounds> taken_;
};
