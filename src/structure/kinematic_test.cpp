#include "structure/kinematic_test.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "structure/disjoint_sets.h"
#include "structure/exact_arithmetic.h"
#include "structure/kinematic_conditions.h"
#include "structure/modular_rank.h"
#include "structure/motion_names.h"

namespace {

// Far more primes than a group of bodies of any sensible frame needs (see
// PrimesNeeded); a group that would need more is decided with this many, or
// with as many as kMostRowsOverPrimes rows allow (but at least
// kFewestCappedPrimes): only thousands of unstable bodies tied together reach
// these caps.
constexpr int kMostPrimes = 400;
constexpr int kMostRowsOverPrimes = 500'000;
constexpr int kFewestCappedPrimes = 16;

// Bodies tied by crossbeams across bodies form groups; the conditions of one
// group never touch another's unknowns.
struct BodyGroups {
  std::vector<int> groupOfBody;
  std::vector<int> columnOfBody;  // the body's place within its group
  std::vector<std::vector<int>> members;  // the bodies of each group, ascending
};

// Only a crossbeam's tie may bear on two bodies: the other conditions are not walked.
BodyGroups GroupBodies(const NumericFrame& frame, const RigidBodies& bodies) {
  DisjointSets sets(bodies.count);
  bool unused = false;  // the walk over every condition tells
  ForEachTie(frame, unused, [&](const KinematicCondition& condition) {
    const ConditionBodies touched = BodiesOf(condition, bodies);
    if (touched.second >= 0) sets.Join(touched.first, touched.second);
  });
  BodyGroups groups;
  groups.groupOfBody.assign(static_cast<std::size_t>(bodies.count), -1);
  groups.columnOfBody.assign(static_cast<std::size_t>(bodies.count), 0);
  for (int body = 0; body < bodies.count; ++body) {
    int& group = groups.groupOfBody[static_cast<std::size_t>(sets.Find(body))];
    if (group < 0) {
      group = static_cast<int>(groups.members.size());
      groups.members.emplace_back();
    }
    groups.groupOfBody[static_cast<std::size_t>(body)] = group;
    std::vector<int>& together = groups.members[static_cast<std::size_t>(group)];
    groups.columnOfBody[static_cast<std::size_t>(body)] = static_cast<int>(together.size());
    together.push_back(body);
  }
  return groups;
}

// The lowest node of each body: the point its unknowns refer to.
std::vector<int> ReferenceNodes(const RigidBodies& bodies) {
  std::vector<int> reference(static_cast<std::size_t>(bodies.count), 0);
  for (int i = static_cast<int>(bodies.bodyOfNode.size()); i >= 1; --i)
    reference[static_cast<std::size_t>(bodies.of(i))] = i;
  return reference;
}

template <typename Arithmetic>
void AddCondition(ModularEchelon& echelon, const KinematicCondition& condition, const RigidBodies& bodies,
                  const BodyGroups& groups, const Arithmetic& arithmetic) {
  const auto column = [&](int body) { return groups.columnOfBody[static_cast<std::size_t>(body)]; };
  echelon.Add(ConditionRow(condition, bodies, arithmetic, column));
}

// How the coordinates of a group's nodes scale to integers: the lowest
// decimal exponent among them, and the bits of the largest integer.
struct GroupScale {
  int lowestExponent = -kLowestExponent;
  double largestLog2 = 0;
};

std::vector<GroupScale> ScalesOf(const NumericFrame& frame, const RigidBodies& bodies, const BodyGroups& groups) {
  std::vector<GroupScale> scales(groups.members.size());
  std::vector<double> largest(groups.members.size(), 0);  // the largest magnitude
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    const OptionalPoint& point = frame.node(i).point;
    if (!point) continue;
    const std::size_t group = static_cast<std::size_t>(groups.groupOfBody[static_cast<std::size_t>(bodies.of(i))]);
    for (const double value : {point->x, point->y}) {
      const ExactDecimal decimal = ExactDecimalOf(value);
      if (decimal.digits == 0) continue;
      scales[group].lowestExponent = std::min(scales[group].lowestExponent, decimal.exponent);
      largest[group] = std::max(largest[group], std::abs(value));
    }
  }
  for (std::size_t g = 0; g < scales.size(); ++g) {
    if (largest[g] == 0) {
      scales[g].lowestExponent = 0;
      continue;
    }
    scales[g].largestLog2 = std::log2(largest[g]) - scales[g].lowestExponent * std::log2(10.0);
  }
  return scales;
}

// Enough primes that their product exceeds every minor of the group's
// conditions (Hadamard's bound): then a minor that is not nil over the
// rationals is not nil modulo one of them at least, and the largest rank
// among them is the exact rank. A coordinate difference is below 2^(L+1),
// every coefficient below 2^(2L+3), a row of three shorter than 2^(2L+4).
int PrimesNeeded(const GroupScale& scale, int rows, int columns) {
  const double rowBits = 2 * (std::max(scale.largestLog2, 0.0) + 1) + 4;
  const double minorBits = std::min(rows, columns) * rowBits;
  const int cap = std::min(kMostPrimes, std::max(kFewestCappedPrimes, kMostRowsOverPrimes / std::max(rows, 1)));
  return std::min(cap, static_cast<int>(minorBits / kPrimeBits) + 1);
}

// The primes' fields and powers of ten, made once each when first needed.
class PrimeTables {
 public:
  const PrimeField& field(int index) { return Table(index).field; }
  const std::vector<Residue>& powersOfTen(int index) { return Table(index).powers; }

 private:
  struct Tables {
    PrimeField field;
    std::vector<Residue> powers;
  };
  const Tables& Table(int index) {
    while (static_cast<int>(tables_.size()) <= index) {
      const PrimeField field(LargePrime(static_cast<int>(tables_.size())));
      tables_.push_back({field, PowersOfTen(field)});
    }
    return tables_[static_cast<std::size_t>(index)];
  }
  std::vector<Tables> tables_;
};

// The exact number of free motions of one group, from its conditions.
int FreeMotionsOfGroup(const NumericFrame& frame, const RigidBodies& bodies, const BodyGroups& groups,
                       const std::vector<int>& reference, const std::vector<KinematicCondition>& conditions,
                       int group, const GroupScale& scale, PrimeTables& primeTables) {
  const int columns = 3 * static_cast<int>(groups.members[static_cast<std::size_t>(group)].size());
  const int primes = PrimesNeeded(scale, static_cast<int>(conditions.size()), columns);
  int rank = 0;
  for (int p = 0; p < primes && rank < columns; ++p) {
    const PrimeField& field = primeTables.field(p);
    const ExactArithmetic arithmetic(field, primeTables.powersOfTen(p), frame, reference, scale.lowestExponent);
    ModularEchelon echelon(field, columns);
    for (const KinematicCondition& condition : conditions) {
      AddCondition(echelon, condition, bodies, groups, arithmetic);
      if (echelon.full()) break;
    }
    rank = std::max(rank, echelon.rank());
  }
  return columns - rank;
}

}  // namespace

KinematicVerdict TestKinematics(const NumericFrame& frame, int namedAtMost) {
  return TestKinematics(frame, LengthTable(frame), namedAtMost);
}

KinematicVerdict TestKinematics(const NumericFrame& frame, const LengthTable& lengths, int namedAtMost) {
  KinematicVerdict verdict;
  verdict.bodies = FindRigidBodies(frame, lengths);
  const RigidBodies& bodies = verdict.bodies;
  verdict.leftOut = bodies.membersLeftOut;
  const BodyGroups groups = GroupBodies(frame, bodies);
  const std::vector<int> reference = ReferenceNodes(bodies);

  // A first prime: a group whose rank it finds full is held, exactly, and
  // takes no more conditions.
  const PrimeField first(LargePrime(0));
  const std::vector<Residue> powers = PowersOfTen(first);
  const ExactArithmetic arithmetic(first, powers, frame, reference, kLowestExponent);
  std::vector<ModularEchelon> echelons;
  echelons.reserve(groups.members.size());
  for (const std::vector<int>& together : groups.members)
    echelons.emplace_back(first, 3 * static_cast<int>(together.size()));
  ForEachCondition(frame, bodies, verdict.leftOut, [&](const KinematicCondition& condition) {
    ModularEchelon& echelon = echelons[static_cast<std::size_t>(
        groups.groupOfBody[static_cast<std::size_t>(bodies.of(condition.node))])];
    if (!echelon.full()) AddCondition(echelon, condition, bodies, groups, arithmetic);
  });

  // The other groups are decided with enough primes, and their motions named.
  std::vector<int> slotOfGroup(groups.members.size(), -1);
  int deficient = 0;
  for (std::size_t g = 0; g < echelons.size(); ++g) {
    if (!echelons[g].full()) slotOfGroup[g] = deficient++;
  }
  if (deficient == 0) return verdict;
  std::vector<std::vector<KinematicCondition>> conditions(static_cast<std::size_t>(deficient));
  bool unused = false;
  ForEachCondition(frame, bodies, unused, [&](const KinematicCondition& condition) {
    const int slot = slotOfGroup[static_cast<std::size_t>(
        groups.groupOfBody[static_cast<std::size_t>(bodies.of(condition.node))])];
    if (slot >= 0) conditions[static_cast<std::size_t>(slot)].push_back(condition);
  });
  const std::vector<GroupScale> scales = ScalesOf(frame, bodies, groups);
  PrimeTables primeTables;
  for (std::size_t g = 0; g < groups.members.size(); ++g) {
    const int slot = slotOfGroup[g];
    if (slot < 0) continue;
    const std::vector<KinematicCondition>& own = conditions[static_cast<std::size_t>(slot)];
    const int free = FreeMotionsOfGroup(frame, bodies, groups, reference, own, static_cast<int>(g), scales[g],
                                        primeTables);
    if (free == 0) continue;
    verdict.freeMotionCount += free;
    if (static_cast<int>(verdict.motions.size()) >= namedAtMost) continue;
    std::vector<FreeMotion> named = NameFreeMotions(frame, bodies, groups.members[g], own, free);
    for (FreeMotion& motion : named) {
      if (static_cast<int>(verdict.motions.size()) < namedAtMost) verdict.motions.push_back(std::move(motion));
    }
  }
  return verdict;
}
