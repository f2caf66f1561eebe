#pragma once
// The coefficients of the kinematic conditions as exact integers modulo a
// prime. A node's coordinates are the file's decimals: a decimal of at most 15
// significant digits becomes the nearest double, whose shortest decimal form
// is that decimal again; so `digits · 10^exponent` below is the file's value.
// Scaled by 10^-lowestExponent, every coordinate of a group is an integer.
#include <cstdint>
#include <utility>
#include <vector>

#include "structure/modular_rank.h"
#include "structure/numeric_frame.h"
#include "structure/rigid_bodies.h"

struct ExactDecimal {
  std::int64_t digits = 0;  // 0 for the value 0
  int exponent = 0;
};
// The shortest decimal that reads back as `value`.
ExactDecimal ExactDecimalOf(double value);

// Below every exponent ExactDecimalOf gives: scaling by it makes every
// coordinate of any frame an integer.
inline constexpr int kLowestExponent = -400;

// 10^k modulo the field's prime, for k from 0 to -2·kLowestExponent.
std::vector<Residue> PowersOfTen(const PrimeField& field);

class ExactArithmetic {
 public:
  using Value = Residue;
  // `reference[body]`: the node whose point is the body's own; `powersOfTen`
  // from PowersOfTen(field).
  ExactArithmetic(const PrimeField& field, const std::vector<Residue>& powersOfTen, const NumericFrame& frame,
                  const std::vector<int>& reference, int lowestExponent);

  Value One() const { return 1; }
  Value Negate(Value a) const { return field_.Subtract(0, a); }
  Value Add(Value a, Value b) const { return field_.Add(a, b); }
  Value Multiply(Value a, Value b) const { return field_.Multiply(a, b); }
  Value LeverX(int node, int body) const { return Lever(node, body, 0); }
  Value LeverY(int node, int body) const { return Lever(node, body, 1); }
  // (-(yb - ya), xb - xa): across the member from its first node a to b.
  std::pair<Value, Value> Normal(int member) const;

 private:
  Value Coordinate(int node, int axis) const;
  Value Lever(int node, int body, int axis) const;

  const PrimeField& field_;
  const std::vector<Residue>& powersOfTen_;
  const NumericFrame& frame_;
  const std::vector<int>& reference_;
  int lowestExponent_;
};
