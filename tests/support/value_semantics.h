#pragma once
// Copies, moves and comparisons of a value that holds texts of its own, made
// from any two of a table of cases: each copy or move holds the texts of its
// source, and two values compare equal exactly when their cases do.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

// make(case) builds a value; expectHolds(value, case) checks its texts;
// describe(case) names a case in a failure; same(a, b) says two cases hold
// the same texts.
template <class Case, class Make, class ExpectHolds, class Describe, class Same>
void ExpectCopiesMovesAndComparisons(const std::vector<Case>& cases, Make make, ExpectHolds expectHolds,
                                     Describe describe, Same same) {
  for (const Case& from : cases) {
    for (const Case& to : cases) {
      SCOPED_TRACE(describe(from) + " -> " + describe(to));
      const auto source = make(from);
      EXPECT_EQ(source == make(to), same(from, to));

      auto copied = make(to);
      copied = source;
      expectHolds(copied, from);
      expectHolds(source, from);

      auto moving = make(from);
      auto moved = make(to);
      moved = std::move(moving);
      expectHolds(moved, from);
      auto movedInto(std::move(moved));
      expectHolds(movedInto, from);
      EXPECT_EQ(movedInto, source);
    }
    auto self = make(from);
    self = *&self;
    expectHolds(self, from);
  }
}
