/*
 * Turns the coordinates of a frame into residues modulo a prime, so that differences between them
 * carry no rounding. Each double is split into decimal digits and a power of ten, then scaled by a
 * common power that makes it an integer. Levers and normals are differences of such coordinates,
 * so they all carry the same scale factor.
 */
#include "structure/exact_arithmetic.h"

#include <charconv>
#include <cstdlib>

ExactDecimal ExactDecimalOf(double value) {
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  ExactDecimal decimal;
  bool negative = false;
  bool point = false;
  const char* next = text;
  for (; next < written.ptr && *next != 'e'; ++next) {
    if (*next == '-') {
      negative = true;
    } else if (*next == '.') {
      point = true;
    } else {
      decimal.digits = decimal.digits * 10 + (*next - '0');
      // Each digit after the point lowers the exponent by one: 12.5 becomes 125 with exponent -1,
      // and 0.05 becomes 5 with exponent -2.
      if (point) --decimal.exponent;
    }
  }
  if (next < written.ptr) decimal.exponent += std::atoi(next + 1);
  if (negative) decimal.digits = -decimal.digits;
  return decimal;
}

std::vector<Residue> PowersOfTen(const PrimeField& field) {
  std::vector<Residue> powers(static_cast<std::size_t>(2 * -kLowestExponent) + 1);
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = field.Multiply(powers[k - 1], 10);
  return powers;
}

// The field, the powers, the frame and the reference nodes are kept by reference and must outlive
// this object.
ExactArithmetic::ExactArithmetic(const PrimeField& field, const std::vector<Residue>& powersOfTen,
                                 const NumericFrame& frame, const std::vector<int>& reference, int lowestExponent)
    : field_(field),
      powersOfTen_(powersOfTen),
      frame_(frame),
      reference_(reference),
      lowestExponent_(lowestExponent) {}

Residue ExactArithmetic::Coordinate(int node, int axis) const {
  const OptionalPoint& point = frame_.node(node).point;
  if (!point) return 0;
  const ExactDecimal decimal = ExactDecimalOf(axis == 0 ? point->x : point->y);
  // A zero has exponent 0, which could lie below a lowestExponent taken from other coordinates, so
  // it must not reach the index below.
  if (decimal.digits == 0) return 0;
  // With lowestExponent -2, 12.5 gives 125 times 10^1, that is 1250. lowestExponent must not
  // exceed the exponent of a nonzero coordinate, or the index would fall before the table.
  return field_.Multiply(field_.Reduce(decimal.digits),
                         powersOfTen_[static_cast<std::size_t>(decimal.exponent - lowestExponent_)]);
}

Residue ExactArithmetic::Lever(int node, int body, int axis) const {
  const int reference = reference_[static_cast<std::size_t>(body)];
  if (node == reference) return 0;
  return field_.Subtract(Coordinate(node, axis), Coordinate(reference, axis));
}

std::pair<Residue, Residue> ExactArithmetic::Normal(int member) const {
  // Both end nodes must be present, as they are read unchecked. From a at (0, 0) to b at (3, 4)
  // the result is (-4, 3), before scaling and reduction.
  const NumericMember& m = frame_.member(member);
  const int a = *m.firstNode;
  const int b = *m.secondNode;
  return {field_.Subtract(Coordinate(a, 1), Coordinate(b, 1)), field_.Subtract(Coordinate(b, 0), Coordinate(a, 0))};
}
