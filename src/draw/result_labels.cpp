/*
 * Places labels greedily: Place tries the candidates in order against the boxes taken so far and
 * adds the chosen box to them, so earlier labels win.
 */
#include "draw/result_labels.h"

namespace {

constexpr double kGap = 1.5;  // pixels kept between two labels

bool Overlap(const Bounds& a, const Bounds& b) {
  return a.minX < b.maxX + kGap && b.minX < a.maxX + kGap && a.minY < b.maxY + kGap && b.minY < a.maxY + kGap;
}

}  // namespace

void ResultLabels::KeepClearOf(const Shapes& shapes) {
  for (const Shape& shape : shapes) {
    const Bounds box = BoundsOf({shape});
    if (!box.empty) taken_.push_back(box);
  }
}

bool ResultLabels::Clear(const Bounds& box) const {
  for (const Bounds& other : taken_)
    if (Overlap(box, other)) return false;
  return true;
}

// `candidates` must not be empty, since the first is the fallback, even where it overlaps.
TextShape ResultLabels::Place(const std::vector<TextShape>& candidates) {
  const TextShape* chosen = &candidates.front();
  for (const TextShape& candidate : candidates) {
    if (Clear(BoundsOf({candidate}))) {
      chosen = &candidate;
      break;
    }
  }
  taken_.push_back(BoundsOf({*chosen}));
  return *chosen;
}
