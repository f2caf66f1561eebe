// The analysis against the closed-form results of the beam theory, one table
// of cases: each frame, the value read from the results, the textbook's value.
// Beams are Timoshenko beams (bending and shear deformation, axial where it
// matters); the foundation cases are Euler–Bernoulli's closed forms, on a
// section whose shear area is so large that shear deformation plays no part.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "numeric_sketch.h"

namespace {

using Measure = std::function<double(const CaseResults&)>;

struct ClosedFormCase {
  std::string name;
  std::function<NumericSketch()> frame;
  Measure measured;
  double expected;
  double tolerance;  // relative to `scale`
  double scale = 0;  // 0: |expected|
};

Measure Displacement(int node, Direction direction) {
  return [=](const CaseResults& r) { return r.displacement(node)[static_cast<std::size_t>(direction)]; };
}
Measure ReactionAt(int node, Direction direction) {
  return [=](const CaseResults& r) {
    for (const Reaction& reaction : r.reactions())
      if (reaction.node == node) return reaction.values[static_cast<std::size_t>(direction)];
    ADD_FAILURE() << "no reaction at node " << node;
    return 0.0;
  };
}
Measure MomentAt(int member, double x) {
  return [=](const CaseResults& r) { return r.Sections(member)->At(x).moment; };
}
Measure ShearAt(int member, double x) {
  return [=](const CaseResults& r) { return r.Sections(member)->At(x).shear; };
}
Measure AcrossAt(int member, double x) {
  return [=](const CaseResults& r) { return r.Sections(member)->At(x).across; };
}
Measure LargestMomentAt(int member) {
  return [=](const CaseResults& r) { return r.Sections(member)->LargestMomentAt(); };
}
Measure LargestMoment(int member) {
  return [=](const CaseResults& r) {
    const MemberSections sections = *r.Sections(member);
    return sections.At(sections.LargestMomentAt()).moment;
  };
}

constexpr double kL = 6;   // m, span
constexpr double kP = 10;  // kN
constexpr double kW = 12;  // kN/m

NumericSketch Cantilever(bool uniform) {
  NumericSketch s;
  s.Node(0, 0, "111");
  s.Node(kL, 0);
  s.Beam(1, 2);
  if (uniform) {
    s.MemberLoad(1, 0, -kW);
  } else {
    s.NodalLoad(2, 0, -kP);
  }
  return s;
}

NumericSketch SingleSpan(const char* first, const char* second, double spring = 0) {
  NumericSketch s;
  s.Node(0, 0, first, spring);
  s.Node(kL, 0, second, spring);
  s.Beam(1, 2);
  s.MemberLoad(1, 0, -kW);
  return s;
}

// The propped cantilever's prop: the cantilever's tip deflection under the
// load over its deflection under a unit tip force, both with shear.
const double kProp = (kW * std::pow(kL, 4) / (8 * kEi) + kW * kL * kL / (2 * kGas)) /
                     (std::pow(kL, 3) / (3 * kEi) + kL / kGas);

// Portal frames: columns 1-2 and 4-3 of height kH, beam 2-3 of span kL, a
// horizontal load kP at node 2.
constexpr double kH = 4;
NumericSketch Portal(const char* base) {
  NumericSketch s;
  s.Node(0, 0, base);
  s.Node(0, kH);
  s.Node(kL, kH);
  s.Node(kL, 0, base);
  s.Beam(1, 2);
  s.Beam(2, 3);
  s.Beam(4, 3);
  s.NodalLoad(2, kP, 0);
  return s;
}

// The pinned portal by the unit-load method: the right base's horizontal
// reaction X is the redundant, a00, a01 and a11 the flexibilities of the
// primary frame (right base on a roller) under the load's shape and X's.
struct PinnedPortal {
  double a00 = kH * kH * kH / (3 * kEi) + kH * kH * kL / (3 * kEi) + 2 * std::pow(kH / kL, 2) * kH / kEa + kH / kGas +
               kH * kH / (kL * kGas);
  double a01 = kH * kH * kH / (3 * kEi) + kH * kH * kL / (2 * kEi) + kH / kGas;
  double a11 = 2 * kH * kH * kH / (3 * kEi) + kH * kH * kL / kEi + kL / kEa + 2 * kH / kGas;
  double redundant() const { return -kP * a01 / a11; }
  double sway() const { return kP * (a00 - a01 * a01 / a11); }
};

// The fixed portal by the force method on the frame held at node 1 alone:
// the three reactions of node 4 are the redundants. Internal forces come from
// statics of the part beyond each section, integrated by Gauss points.
class FixedPortal {
 public:
  FixedPortal() {
    const Point nodes[4] = {{0, 0}, {0, kH}, {kL, kH}, {kL, 0}};
    for (int m = 0; m < 3; ++m) members_.push_back({nodes[m], nodes[m + 1]});
    const std::array<Load, 3> redundants = {Load{2, {kL, 0}, 1, 0, 0}, Load{2, {kL, 0}, 0, 1, 0},
                                            Load{2, {kL, 0}, 0, 0, 1}};
    const Load push{0, {0, kH}, kP, 0, 0};
    Eigen::Matrix3d flexibility;
    Eigen::Vector3d loaded;
    for (int i = 0; i < 3; ++i) {
      loaded(i) = Work({redundants[static_cast<std::size_t>(i)]}, {push});
      for (int j = 0; j < 3; ++j)
        flexibility(i, j) = Work({redundants[static_cast<std::size_t>(i)]}, {redundants[static_cast<std::size_t>(j)]});
    }
    const Eigen::Vector3d x = flexibility.ldlt().solve(-loaded);
    actual_ = {push};
    for (int i = 0; i < 3; ++i) {
      Load r = redundants[static_cast<std::size_t>(i)];
      r.fx *= x(i);
      r.fy *= x(i);
      r.c *= x(i);
      actual_.push_back(r);
    }
    reactionX_ = x(0);
  }
  double sway() const { return Work({Load{0, {0, kH}, 1, 0, 0}}, actual_); }
  double baseMoment() const { return Forces(actual_, 0, 0)[2]; }
  double rightBaseX() const { return reactionX_; }

 private:
  struct Load {
    int member;  // acts at the second end of this member
    Point at;
    double fx, fy, c;
  };
  struct Segment {
    Point a, b;
  };
  // N, V, M at fraction t of member m from the loads beyond the section.
  std::array<double, 3> Forces(const std::vector<Load>& loads, int m, double t) const {
    const Segment& s = members_[static_cast<std::size_t>(m)];
    const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    const double ex = (s.b.x - s.a.x) / length;
    const double ey = (s.b.y - s.a.y) / length;
    const Point p{s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
    double rx = 0, ry = 0, c = 0;
    for (const Load& load : loads) {
      if (load.member < m) continue;
      rx += load.fx;
      ry += load.fy;
      c += load.c + (load.at.x - p.x) * load.fy - (load.at.y - p.y) * load.fx;
    }
    return {rx * ex + ry * ey, -rx * ey + ry * ex, c};
  }
  double Work(const std::vector<Load>& first, const std::vector<Load>& second) const {
    constexpr double kGauss[3] = {0.1127016653792583, 0.5, 0.8872983346207417};
    constexpr double kWeight[3] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
    double work = 0;
    for (int m = 0; m < 3; ++m) {
      const Segment& s = members_[static_cast<std::size_t>(m)];
      const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
      for (int g = 0; g < 3; ++g) {
        const auto f = Forces(first, m, kGauss[g]);
        const auto h = Forces(second, m, kGauss[g]);
        work += kWeight[g] * length * (f[0] * h[0] / kEa + f[1] * h[1] / kGas + f[2] * h[2] / kEi);
      }
    }
    return work;
  }
  std::vector<Segment> members_;
  std::vector<Load> actual_;
  double reactionX_ = 0;
};

// Two columns of height kH fixed at their feet, their tops on one crossbeam,
// a horizontal load at the first top: each takes the load in proportion to
// its stiffness as a cantilever (bending and shear).
constexpr double kStiffArea = 0.2, kStiffShearArea = 0.16, kStiffInertia = 0.01;
double CantileverStiffness(double inertia, double shearArea) {
  return 1 / (kH * kH * kH / (3 * kModulus * inertia) + kH / (kShearModulus * shearArea));
}
NumericSketch TiedColumns() {
  NumericSketch s;
  const int stiff = s.Section(kStiffArea, kStiffShearArea, kStiffInertia);
  s.Node(0, 0, "111");
  s.Node(0, kH);
  s.Node(kL, 0, "111");
  s.Node(kL, kH);
  s.Beam(1, 2);
  s.Beam(3, 4, stiff);
  s.Crossbeam({2, 4});
  s.NodalLoad(2, kP, 0);
  return s;
}
const double kSoft = CantileverStiffness(kInertia, kShearArea);
const double kStiff = CantileverStiffness(kStiffInertia, kStiffShearArea);

// An inclined cantilever from (0, 0) to (3, 4), 5 m, under px and py per
// metre of its length: along and across it, 0.6 px + 0.8 py and
// −0.8 px + 0.6 py.
constexpr double kPx = 2, kPy = -3, kSlopeLength = 5;
constexpr double kAlong = 0.6 * kPx + 0.8 * kPy, kAcross = -0.8 * kPx + 0.6 * kPy;
NumericSketch InclinedCantilever() {
  NumericSketch s;
  s.Node(0, 0, "111");
  s.Node(3, 4);
  s.Beam(1, 2);
  s.MemberLoad(1, kPx, kPy);
  return s;
}
const double kTipAlong = kAlong * kSlopeLength * kSlopeLength / (2 * kEa);
const double kTipAcross =
    kAcross * std::pow(kSlopeLength, 4) / (8 * kEi) + kAcross * kSlopeLength * kSlopeLength / (2 * kGas);

// Beams on a Winkler foundation of 24000 kN/m per metre (λ = 0.503 /m), on a
// section that does not shear.
constexpr double kSoil = 24000;
const double kLambda = std::pow(kSoil / (4 * kEi), 0.25);
NumericSketch FreeFoundationBeam(double length, bool central) {
  NumericSketch s;
  const int rigidInShear = s.Section(kArea, 1e6, kInertia);
  s.Node(0, 0, "100");  // a foundation holds nothing along the beam
  if (central) {
    s.Node(length / 2, 0);
    s.Node(length, 0);
    s.Foundation(1, 2, kSoil, rigidInShear);
    s.Foundation(2, 3, kSoil, rigidInShear);
    s.NodalLoad(2, 0, -kP);
  } else {
    s.Node(length, 0);
    s.Foundation(1, 2, kSoil, rigidInShear);
    s.MemberLoad(1, 0, -kW);
  }
  return s;
}
// The free beam of length L with a central load (Hetényi): settlement and
// moment under the load.
double CentralSettlement(double lambdaL) {
  return kP * kLambda / (2 * kSoil) * (std::cosh(lambdaL) + std::cos(lambdaL) + 2) /
         (std::sinh(lambdaL) + std::sin(lambdaL));
}
double CentralMoment(double lambdaL) {
  return kP / (4 * kLambda) * (std::cosh(lambdaL) - std::cos(lambdaL)) / (std::sinh(lambdaL) + std::sin(lambdaL));
}

std::vector<ClosedFormCase> Cases() {
  using enum Direction;
  const double l = kL;
  std::vector<ClosedFormCase> cases = {
      {"cantilever tip load: deflection PL³/3EI + PL/GAs", [] { return Cantilever(false); }, Displacement(2, y),
       -(kP * l * l * l / (3 * kEi) + kP * l / kGas), 1e-9},
      {"cantilever tip load: rotation PL²/2EI", [] { return Cantilever(false); }, Displacement(2, rotation),
       -kP * l * l / (2 * kEi), 1e-9},
      {"cantilever tip load: fixed-end moment", [] { return Cantilever(false); }, MomentAt(1, 0), -kP * l, 1e-9},
      {"cantilever tip load: support moment", [] { return Cantilever(false); }, ReactionAt(1, rotation), kP * l, 1e-9},
      {"cantilever uniform load: deflection wL⁴/8EI + wL²/2GAs", [] { return Cantilever(true); }, Displacement(2, y),
       -(kW * std::pow(l, 4) / (8 * kEi) + kW * l * l / (2 * kGas)), 1e-9},
      {"cantilever uniform load: fixed-end moment wL²/2", [] { return Cantilever(true); }, MomentAt(1, 0),
       -kW * l * l / 2, 1e-9},
      {"cantilever uniform load: support force wL", [] { return Cantilever(true); }, ReactionAt(1, y), kW * l, 1e-9},
      {"simply supported: midspan moment wL²/8", [] { return SingleSpan("110", "010"); }, MomentAt(1, l / 2),
       kW * l * l / 8, 1e-9},
      {"simply supported: largest moment at midspan", [] { return SingleSpan("110", "010"); }, LargestMomentAt(1),
       l / 2, 1e-9},
      {"simply supported: deflection 5wL⁴/384EI + wL²/8GAs", [] { return SingleSpan("110", "010"); },
       AcrossAt(1, l / 2), -(5 * kW * std::pow(l, 4) / (384 * kEi) + kW * l * l / (8 * kGas)), 1e-9},
      {"simply supported: end shear wL/2", [] { return SingleSpan("110", "010"); }, ShearAt(1, 0), kW * l / 2, 1e-9},
      {"fixed at both ends: end moment wL²/12", [] { return SingleSpan("111", "111"); }, MomentAt(1, l),
       -kW * l * l / 12, 1e-9},
      {"fixed at both ends: midspan moment wL²/24", [] { return SingleSpan("111", "111"); }, MomentAt(1, l / 2),
       kW * l * l / 24, 1e-9},
      {"fixed at both ends: deflection wL⁴/384EI + wL²/8GAs", [] { return SingleSpan("111", "111"); },
       AcrossAt(1, l / 2), -(kW * std::pow(l, 4) / (384 * kEi) + kW * l * l / (8 * kGas)), 1e-9},
      {"propped cantilever: prop force", [] { return SingleSpan("111", "010"); }, ReactionAt(2, y), kProp, 1e-9},
      {"propped cantilever: fixed-end moment", [] { return SingleSpan("111", "010"); }, MomentAt(1, 0),
       -kW * l * l / 2 + kProp * l, 1e-9},
      {"propped cantilever: largest span moment", [] { return SingleSpan("111", "010"); }, LargestMoment(1),
       -kW * l * l / 2 + kProp * l, 1e-9},
      {"beam on two springs: settlement wL/2k", [] { return SingleSpan("1C0", "0C0", 5000); }, Displacement(1, y),
       -kW * l / (2 * 5000), 1e-9},
      {"beam on two springs: midspan deflection", [] { return SingleSpan("1C0", "0C0", 5000); }, AcrossAt(1, l / 2),
       -(kW * l / (2 * 5000) + 5 * kW * std::pow(l, 4) / (384 * kEi) + kW * l * l / (8 * kGas)), 1e-9},
      {"beam on two springs: spring force", [] { return SingleSpan("1C0", "0C0", 5000); }, ReactionAt(2, y),
       kW * l / 2, 1e-9},
      {"portal, pinned bases: sway", [] { return Portal("110"); }, Displacement(2, x), PinnedPortal().sway(), 1e-9},
      {"portal, pinned bases: right base's thrust", [] { return Portal("110"); }, ReactionAt(4, x),
       PinnedPortal().redundant(), 1e-9},
      {"portal, pinned bases: moment at the loaded corner", [] { return Portal("110"); }, MomentAt(1, kH),
       kP * kH + PinnedPortal().redundant() * kH, 1e-9},
      {"portal, fixed bases: sway", [] { return Portal("111"); }, Displacement(2, x), FixedPortal().sway(), 1e-9},
      {"portal, fixed bases: right base's thrust", [] { return Portal("111"); }, ReactionAt(4, x),
       FixedPortal().rightBaseX(), 1e-9},
      {"portal, fixed bases: loaded column's base moment", [] { return Portal("111"); },
       [](const CaseResults& r) { return std::abs(r.Sections(1)->At(0).moment); }, std::abs(FixedPortal().baseMoment()),
       1e-9},
      {"tied columns: common sway", TiedColumns, Displacement(4, x), kP / (kSoft + kStiff), 1e-9},
      {"tied columns: the soft column's share", TiedColumns, ReactionAt(1, x), -kP * kSoft / (kSoft + kStiff), 1e-9},
      {"tied columns: the stiff column's share", TiedColumns, ReactionAt(3, x), -kP * kStiff / (kSoft + kStiff), 1e-9},
      {"inclined cantilever: tip x", InclinedCantilever, Displacement(2, x), 0.6 * kTipAlong - 0.8 * kTipAcross, 1e-9},
      {"inclined cantilever: tip y", InclinedCantilever, Displacement(2, y), 0.8 * kTipAlong + 0.6 * kTipAcross, 1e-9},
      {"inclined cantilever: fixed-end moment", InclinedCantilever, MomentAt(1, 0),
       kAcross * kSlopeLength * kSlopeLength / 2, 1e-9},
      {"inclined cantilever: support force x", InclinedCantilever, ReactionAt(1, x), -kPx * kSlopeLength, 1e-9},
      {"inclined cantilever: support force y", InclinedCantilever, ReactionAt(1, y), -kPy * kSlopeLength, 1e-9},
      {"free foundation beam, uniform load: settlement q/k", [] { return FreeFoundationBeam(8, false); },
       Displacement(2, y), -kW / kSoil, 1e-3},
      {"free foundation beam, uniform load: no moment", [] { return FreeFoundationBeam(8, false); }, MomentAt(1, 4), 0,
       1e-3, kW * 8 * 8 / 8},
      {"long foundation beam, central load: settlement Pλ/2k", [] { return FreeFoundationBeam(30 / kLambda, true); },
       Displacement(2, y), -kP * kLambda / (2 * kSoil), 1e-3},
      {"long foundation beam, central load: moment P/4λ", [] { return FreeFoundationBeam(30 / kLambda, true); },
       MomentAt(1, 15 / kLambda), kP / (4 * kLambda), 1e-3},
  };
  // Free beams with a central load across λL from nearly rigid to long.
  for (const double lambdaL : {0.01, 0.05, 0.5, 1.0, 2.0, 5.0, 10.0, 30.0}) {
    const double length = lambdaL / kLambda;
    const std::string at = " at λL " + std::to_string(lambdaL);
    cases.push_back({"foundation beam, central load: settlement" + at,
                     [=] { return FreeFoundationBeam(length, true); }, Displacement(2, y),
                     -CentralSettlement(lambdaL), 1e-3});
    cases.push_back({"foundation beam, central load: moment" + at, [=] { return FreeFoundationBeam(length, true); },
                     MomentAt(1, length / 2), CentralMoment(lambdaL), 1e-3});
  }
  // Near rigid: the beam settles P/kL and bends PL/8 under the load.
  const double shortLength = 0.05 / kLambda;
  cases.push_back({"short foundation beam: settlement P/kL", [=] { return FreeFoundationBeam(shortLength, true); },
                   Displacement(2, y), -kP / (kSoil * shortLength), 1e-3});
  cases.push_back({"short foundation beam: moment PL/8", [=] { return FreeFoundationBeam(shortLength, true); },
                   MomentAt(2, 0), kP * shortLength / 8, 1e-3});
  return cases;
}

TEST(ClosedForm, EveryCaseAgreesWithTheBeamTheory) {
  for (const ClosedFormCase& c : Cases()) {
    const NumericSketch sketch = c.frame();
    const LinearAnalysis analysis(sketch.frame());
    ASSERT_FALSE(analysis.failure()) << c.name << ": " << *analysis.failure();
    const std::vector<CaseResults> results = SolveAll(analysis);
    const double measured = c.measured(results.front());
    const double scale = c.scale > 0 ? c.scale : std::abs(c.expected);
    EXPECT_LE(std::abs(measured - c.expected), c.tolerance * scale)
        << c.name << ": " << measured << " against " << c.expected << " (relative "
        << std::abs(measured - c.expected) / scale << ")";
  }
}

}  // namespace
