/*
 * Supplies primes counted down from 2^31 and finds the rank of sparse rows modulo one of them.
 * Each new row is reduced by the stored rows until it either leads in a column no other row leads,
 * and is stored, or vanishes as dependent. Primality testing and elimination share the same field
 * arithmetic.
 */
#include "structure/modular_rank.h"

#include <algorithm>

namespace {

// A deterministic Miller-Rabin test: the bases 2, 7 and 61 decide every
// number below 4,759,123,141.
bool IsPrime(Residue n) {
  if (n < 2) return false;
  for (const Residue small : {2U, 3U, 5U, 7U, 11U, 13U}) {
    if (n % small == 0) return n == small;
  }
  const PrimeField field(n);
  Residue odd = n - 1;
  int twos = 0;
  while (odd % 2 == 0) {
    odd /= 2;
    ++twos;
  }
  for (const Residue base : {2U, 7U, 61U}) {
    Residue x = field.Power(base % n, odd);
    // A power of 0 means n divides the base, as for n = 61 with base 61, and says nothing against
    // n.
    if (x == 0 || x == 1 || x == n - 1) continue;
    bool composite = true;
    for (int k = 1; k < twos && composite; ++k) {
      x = field.Multiply(x, x);
      composite = x != n - 1;
    }
    if (composite) return false;
  }
  return true;
}

}  // namespace

Residue PrimeField::Reduce(std::int64_t value) const {
  const auto prime = static_cast<std::int64_t>(prime_);
  // The remainder takes the sign of the value: −3 modulo 7 gives −3, moved up to 4.
  const std::int64_t rest = value % prime;
  return static_cast<Residue>(rest < 0 ? rest + prime : rest);
}

Residue PrimeField::Power(Residue base, std::uint64_t exponent) const {
  Residue result = 1 % prime_;
  base %= prime_;
  while (exponent > 0) {
    if (exponent & 1U) result = Multiply(result, base);
    base = Multiply(base, base);
    exponent >>= 1U;
  }
  return result;
}

Residue LargePrime(int index) {
  static std::vector<Residue> primes;
  // The search resumes just below the last prime found, so the list stays in descending order
  // without gaps.
  Residue candidate = primes.empty() ? (Residue{1} << 31U) : primes.back() - 1;
  while (static_cast<int>(primes.size()) <= index) {
    --candidate;
    if (IsPrime(candidate)) primes.push_back(candidate);
  }
  return primes[static_cast<std::size_t>(index)];
}

// Only the field's address is kept, so the field must outlive the echelon.
ModularEchelon::ModularEchelon(const PrimeField& field, int columns)
    : field_(&field), pivotRow_(static_cast<std::size_t>(columns), -1) {}

// Coefficients must already be below the prime: a nonzero multiple of it would pass the zero
// filter and have no inverse as a lead.
bool ModularEchelon::Add(std::vector<Entry> row) {
  const PrimeField& f = *field_;
  std::erase_if(row, [](const Entry& entry) { return entry.second == 0; });
  std::sort(row.begin(), row.end());
  std::vector<Entry> merged;
  while (!row.empty()) {
    const auto [column, lead] = row.front();
    const int pivot = pivotRow_[static_cast<std::size_t>(column)];
    if (pivot < 0) {
      const Residue inverse = f.Inverse(lead);
      for (Entry& entry : row) entry.second = f.Multiply(entry.second, inverse);
      // Taken before the push, rank() is the index the new row will get.
      pivotRow_[static_cast<std::size_t>(column)] = rank();
      rows_.push_back(std::move(row));
      return true;
    }
    // row -= lead * pivot row; both sorted by column, the leading entries cancel.
    const std::vector<Entry>& other = rows_[static_cast<std::size_t>(pivot)];
    merged.clear();
    std::size_t i = 1;
    std::size_t j = 1;
    while (i < row.size() || j < other.size()) {
      if (j == other.size() || (i < row.size() && row[i].first < other[j].first)) {
        merged.push_back(row[i++]);
      } else {
        const Residue scaled = f.Multiply(lead, other[j].second);
        if (i < row.size() && row[i].first == other[j].first) {
          // Modulo 7, row (3, 5) less 3 times pivot row (1, 2) leaves 5 − 6, stored as 6.
          const Residue value = f.Subtract(row[i++].second, scaled);
          if (value != 0) merged.emplace_back(other[j].first, value);
        } else {
          merged.emplace_back(other[j].first, f.Subtract(0, scaled));
        }
        ++j;
      }
    }
    // The leading column has gone, so the next lead lies further right and the loop must end.
    row.swap(merged);
  }
  return false;
}
