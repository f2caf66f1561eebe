#pragma once
// How far apart the stiffnesses meeting at a node are: a measure of the
// conditioning of the frame's stiffness matrix taken from the elements alone,
// without a factorisation. Single precision keeps about seven digits; where a
// member is 10^7 times stiffer than another at the same node, or a spring or
// a foundation 10^7 times softer than the members it holds, an analysis in
// single precision loses the softer one's digits.
//
// Per member, at each end: EA/L and 12EI/L³ against displacements, 4EI/L
// against rotation. Members are compared by their larger translational
// stiffness; a spring (or a foundation, k·L/2 at each end) with the smallest
// member stiffness of its kind at its node. A spring stiffer than the members
// only fixes its node harder, and is never counted.
#include <optional>

#include "structure/length_table.h"
#include "structure/numeric_frame.h"

inline constexpr double kSinglePrecisionSpread = 1e7;

struct StiffnessSpread {
  enum class Kind {
    members,     // member `stiffer` against member `softer`
    spring,      // the node's spring against member `softer`
    foundation,  // the foundation of member `stiffer` (a "W") against member `softer`
  };
  Kind kind = Kind::members;
  int node = 0;
  int stiffer = 0;
  int softer = 0;
  double ratio = 1;
};

// The widest spread in the frame, when it is wider than kSinglePrecisionSpread.
// Empty as well when the elastic modulus is not a positive number.
std::optional<StiffnessSpread> WidestStiffnessSpread(const NumericFrame& frame);
// The same with the members' lengths worked out already.
std::optional<StiffnessSpread> WidestStiffnessSpread(const NumericFrame& frame, const LengthTable& lengths);
