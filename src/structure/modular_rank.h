#pragma once
// The rank of a system of linear conditions with integer coefficients, found
// exactly modulo a prime: rows are added one at a time and kept in echelon
// form, so that a system whose rank is already full can stop early.
//
// The rank modulo a prime is never larger than the rank over the rationals
// (a minor that vanishes over the rationals vanishes modulo p); it is smaller
// only when p divides every largest non-vanishing minor. Several primes whose
// product exceeds a bound on those minors therefore give the exact rank.
#include <cstdint>
#include <utility>
#include <vector>

using Residue = std::uint64_t;

// Arithmetic modulo a prime below 2^31, so that a product fits 64 bits.
class PrimeField {
 public:
  explicit PrimeField(Residue prime) : prime_(prime) {}
  Residue prime() const { return prime_; }
  Residue Reduce(std::int64_t value) const;
  Residue Add(Residue a, Residue b) const { return (a + b) % prime_; }
  Residue Subtract(Residue a, Residue b) const { return (a + prime_ - b) % prime_; }
  Residue Multiply(Residue a, Residue b) const { return a * b % prime_; }
  Residue Power(Residue base, std::uint64_t exponent) const;
  Residue Inverse(Residue a) const { return Power(a, prime_ - 2); }

 private:
  Residue prime_;
};

// The `index`-th prime below 2^31 counted downwards (index 0 is 2^31 - 1).
// Every one of them exceeds 2^30.
Residue LargePrime(int index);
inline constexpr int kPrimeBits = 30;  // each prime is larger than 2^kPrimeBits

// Rows in echelon form modulo one prime, each with a leading 1.
class ModularEchelon {
 public:
  using Entry = std::pair<int, Residue>;  // column, coefficient
  ModularEchelon(const PrimeField& field, int columns);

  // Adds a row (entries in any order, columns distinct). Returns whether it
  // raised the rank.
  bool Add(std::vector<Entry> row);
  int rank() const { return static_cast<int>(rows_.size()); }
  int columns() const { return static_cast<int>(pivotRow_.size()); }
  bool full() const { return rank() == columns(); }

 private:
  const PrimeField* field_;
  std::vector<int> pivotRow_;  // per column: the row that leads there, or -1
  std::vector<std::vector<Entry>> rows_;
};
