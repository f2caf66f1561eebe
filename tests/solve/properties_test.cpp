// Properties of the analysis that need no oracle, on random frames: every
// case in equilibrium, Maxwell–Betti reciprocity, superposition of two cases,
// and the mirror image of a frame under the mirrored loads giving the
// mirrored results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "numeric_sketch.h"

namespace {

// Draws random plane frames as plain data and checks the solver against relations its results must
// satisfy among themselves. RandomFrame fills a FrameSketch, Numeric turns that into a
// NumericSketch, either as drawn or reflected, and each test solves the outcome and compares
// cases, positions or the two images. Nodes, members and sections are referred to by numbers that
// start at 1 and follow the order of insertion, so Numeric must add them in the sketch's order.
// The tests also rely on the fixed order of the load cases, which they read back by zero-based
// index.
struct NodeSketch {
  double x, y;
  std::string code;
  double spring;
};
struct MemberSketch {
  int a, b;
  bool onFoundation;
  // Counts from 1 among the sketch's own sections. NumericSketch already holds a default section
  // when it is built, so Numeric adds 1: section 3 here becomes section 4 there.
  int section;
};
struct NodalLoadSketch {
  int node;
  double fx, fy, mz;
};
struct MemberLoadSketch {
  int member;
  double px, py;
};
struct LoadSketch {
  std::vector<NodalLoadSketch> nodal;
  std::vector<MemberLoadSketch> member;
};

// A frame of bays and storeys with nodes shifted at random, springs, braces,
// a foundation beam, a crossbeam, three sections and load cases:
// 1 and 2 random, 3 their sum, 4 and 5 unit forces at two free positions.
struct FrameSketch {
  std::vector<NodeSketch> nodes;
  std::vector<MemberSketch> members;
  std::vector<std::vector<int>> crossbeams;
  std::vector<std::array<double, 3>> sections;
  std::vector<LoadSketch> cases;
  struct Position {
    int node;
    Direction direction;
  };
  // The positions loaded by cases 4 and 5 respectively. They are drawn independently and may
  // coincide, in which case the two cases are identical.
  Position first{}, second{};
};

// The draws come from one generator in a fixed order, so adding, removing or moving a draw changes
// everything drawn after it, in this frame and in the following ones.
FrameSketch RandomFrame(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
  FrameSketch f;
  const int bays = 1 + static_cast<int>(random() % 3);
  const int storeys = 1 + static_cast<int>(random() % 3);
  for (int s = 0; s < 3; ++s) {
    const double area = between(0.05, 0.3);
    // The shear area is drawn as a fraction of the area, so it stays the smaller of the two.
    f.sections.push_back({area, area * between(0.6, 0.9), between(1e-4, 1e-2)});
  }
  const char* baseCodes[] = {"111", "110", "CC1", "11C", "1C1"};
  // A crossbeam ties the top floor, whose nodes then stand at one level.
  const bool tied = unit(random) < 0.5;
  double y = 0;
  std::vector<std::vector<int>> grid;
  for (int s = 0; s <= storeys; ++s) {
    // Each floor starts again from 0 and draws its own bay widths, so columns lean: the fourth
    // node of a floor can stand anywhere from 9 to 21 m before its shift.
    double x = 0;
    std::vector<int>& row = grid.emplace_back();
    for (int b = 0; b <= bays; ++b) {
      const bool base = s == 0;
      // The first foot is held in all three directions, which keeps the frame from moving as a
      // rigid body whatever codes the other feet draw. Upper nodes never get a 1, so they stay
      // free to move or rest on a spring.
      const std::string code = base ? (b == 0 ? "111" : baseCodes[random() % 5]) : (unit(random) < 0.2 ? "C00" : "000");
      // Shifts are small beside the spacing: two neighbours at least 3 m apart can close up by 0.6
      // m at most, so no beam shrinks to nothing or turns round.
      const double shift = base ? 0 : between(-0.3, 0.3);
      const double rise = base || (tied && s == storeys) ? 0 : between(-0.2, 0.2);
      f.nodes.push_back({x + shift, y + rise, code, between(1e4, 1e6)});
      row.push_back(static_cast<int>(f.nodes.size()));
      x += between(3, 7);
    }
    y += between(3, 4);
  }
  const auto section = [&] { return 1 + static_cast<int>(random() % 3); };
  for (int s = 1; s <= storeys; ++s) {
    for (int b = 0; b <= bays; ++b) f.members.push_back({grid[s - 1][b], grid[s][b], false, section()});
    for (int b = 0; b < bays; ++b) f.members.push_back({grid[s][b], grid[s][b + 1], false, section()});
    // There is at least one bay, so the second node of a floor exists for this brace and for the
    // foundation beam below.
    if (unit(random) < 0.5) f.members.push_back({grid[s - 1][0], grid[s][1], false, section()});
  }
  f.members.push_back({grid[0][0], grid[0][1], true, section()});  // a foundation beam between two feet
  if (tied) f.crossbeams.push_back(grid[storeys]);
  const auto randomCase = [&] {
    LoadSketch loads;
    for (int k = 0; k < 3; ++k)
      loads.nodal.push_back({1 + static_cast<int>(random() % f.nodes.size()), between(-50, 50), between(-50, 50),
                             between(-20, 20)});
    for (int k = 0; k < 3; ++k)
      loads.member.push_back({1 + static_cast<int>(random() % f.members.size()), between(-10, 10), between(-10, 10)});
    return loads;
  };
  f.cases = {randomCase(), randomCase()};
  // The loads are put side by side, not added up, so a node or member drawn twice appears twice
  // and the analysis has to accumulate its loads.
  LoadSketch sum = f.cases[0];
  sum.nodal.insert(sum.nodal.end(), f.cases[1].nodal.begin(), f.cases[1].nodal.end());
  sum.member.insert(sum.member.end(), f.cases[1].member.begin(), f.cases[1].member.end());
  f.cases.push_back(sum);
  // Two free positions of the upper nodes.
  const auto freePosition = [&] {
    // Row 0 holds the feet, so the draw starts from row 1.
    const int node = grid[1 + random() % storeys][random() % (bays + 1)];
    return FrameSketch::Position{node, kDirections[random() % 3]};
  };
  f.first = freePosition();
  f.second = freePosition();
  for (const FrameSketch::Position& p : {f.first, f.second}) {
    // Exactly one of the three components becomes 1: a force along x or y, or a moment.
    NodalLoadSketch load{p.node, 0, 0, 0};
    (p.direction == Direction::x ? load.fx : p.direction == Direction::y ? load.fy : load.mz) = 1;
    f.cases.push_back({{load}, {}});
  }
  return f;
}

// The sketch as numbers; `mirrored` reflects it about x = 0: x, Fx, Mz and px
// change sign, and each member runs from its second end's image to its first's.
NumericSketch Numeric(const FrameSketch& f, bool mirrored) {
  const double m = mirrored ? -1 : 1;
  NumericSketch s;
  for (const auto& section : f.sections) s.Section(section[0], section[1], section[2]);
  for (const NodeSketch& node : f.nodes) s.Node(m * node.x, node.y, node.code.c_str(), node.spring);
  for (const MemberSketch& member : f.members) {
    const int a = mirrored ? member.b : member.a;
    const int b = mirrored ? member.a : member.b;
    if (member.onFoundation) {
      s.Foundation(a, b, 20000, 1 + member.section);
    } else {
      s.Beam(a, b, 1 + member.section);  // section 1 is the sketch's own
    }
  }
  for (const auto& crossbeam : f.crossbeams) s.Crossbeam(crossbeam);
  bool first = true;
  for (const LoadSketch& loads : f.cases) {
    // A new NumericSketch already has one empty case. Opening another for the first loads would
    // shift every index the tests use.
    if (!first) s.NewCase();
    first = false;
    for (const auto& l : loads.nodal) s.NodalLoad(l.node, m * l.fx, l.fy, m * l.mz);
    for (const auto& l : loads.member) s.MemberLoad(l.member, m * l.px, l.py);
  }
  return s;
}

// `c` counts from 0 while nodes count from 1. Translations and rotations go into the same maximum,
// which serves only as a scale for tolerances.
double Largest(const std::vector<CaseResults>& results, int c, int nodeCount) {
  double largest = 0;
  for (int i = 1; i <= nodeCount; ++i)
    for (const double u : results[static_cast<std::size_t>(c)].displacement(i)) largest = std::max(largest, std::abs(u));
  return largest;
}

constexpr int kFrames = 40;
// Relative when multiplied by a scale taken from the results; where it is multiplied by 1e3 it is
// an absolute 1e-6 in kN or kNm.
constexpr double kTolerance = 1e-9;

class RandomFrames : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so all of them start from the same seed and go
  // through the same forty frames.
  std::mt19937 random{20261225};
};

TEST_F(RandomFrames, EveryCaseIsInEquilibrium) {
  for (int n = 0; n < kFrames; ++n) {
    const NumericSketch sketch = Numeric(RandomFrame(random), false);
    const LinearAnalysis analysis(sketch.frame());
    // A refused frame yields no results, and the loop below would then pass without checking
    // anything.
    ASSERT_FALSE(analysis.failure()) << *analysis.failure();
    for (const CaseResults& r : SolveAll(analysis)) {
      const CaseEquilibrium& e = r.equilibrium();
      // The floor of 1 keeps the tolerance from vanishing when a case has hardly any resultant.
      const double scale = std::max({std::abs(e.loads.fx), std::abs(e.loads.fy), std::abs(e.loads.mz),
                                     std::abs(e.reactions.mz), std::abs(e.soil.mz), 1.0});
      const Resultant residual = e.residual();
      EXPECT_LE(std::abs(residual.fx), kTolerance * scale) << "frame " << n << " case " << r.loadCase();
      EXPECT_LE(std::abs(residual.fy), kTolerance * scale) << "frame " << n << " case " << r.loadCase();
      EXPECT_LE(std::abs(residual.mz), kTolerance * scale) << "frame " << n << " case " << r.loadCase();
    }
  }
}

// A unit force at position i moves position j as much as a unit force at j moves i.
TEST_F(RandomFrames, MaxwellBettiReciprocity) {
  for (int n = 0; n < kFrames; ++n) {
    const FrameSketch f = RandomFrame(random);
    const NumericSketch sketch = Numeric(f, false);
    const LinearAnalysis analysis(sketch.frame());
    const std::vector<CaseResults> results = SolveAll(analysis);
    // The direction serves as an index into the displacement, so its values must follow the order
    // x, y, rotation. The two positions may differ in kind: the rotation caused by a unit force
    // equals the translation caused by a unit moment.
    const double atSecond = results[3].displacement(f.second.node)[static_cast<std::size_t>(f.second.direction)];
    const double atFirst = results[4].displacement(f.first.node)[static_cast<std::size_t>(f.first.direction)];
    const double scale = std::max(Largest(results, 3, sketch.frame().nodeCount()), Largest(results, 4, sketch.frame().nodeCount()));
    EXPECT_NEAR(atSecond, atFirst, kTolerance * scale) << "frame " << n;
  }
}

TEST_F(RandomFrames, TheSumOfTwoCasesIsTheCaseOfTheirLoads) {
  for (int n = 0; n < kFrames; ++n) {
    const NumericSketch sketch = Numeric(RandomFrame(random), false);
    const NumericFrame& frame = sketch.frame();
    const LinearAnalysis analysis(frame);
    const std::vector<CaseResults> r = SolveAll(analysis);
    const double scale = Largest(r, 2, frame.nodeCount());
    for (int i = 1; i <= frame.nodeCount(); ++i)
      for (std::size_t d = 0; d < 3; ++d)
        EXPECT_NEAR(r[2].displacement(i)[d], r[0].displacement(i)[d] + r[1].displacement(i)[d], kTolerance * scale);
    // Reactions are paired by index, which needs every case to list them in the same order.
    for (std::size_t k = 0; k < r[2].reactions().size(); ++k)
      for (std::size_t d = 0; d < 3; ++d)
        EXPECT_NEAR(r[2].reactions()[k].values[d], r[0].reactions()[k].values[d] + r[1].reactions()[k].values[d],
                    kTolerance * 1e3);
    for (int m = 1; m <= frame.memberCount(); ++m) {
      const MemberSections sum = *r[2].Sections(m), a = *r[0].Sections(m), b = *r[1].Sections(m);
      // The point at one third also tests the values between the ends, where the distributed load
      // shapes the diagram.
      for (const double x : {0.0, sum.length() / 3, sum.length()}) {
        EXPECT_NEAR(sum.At(x).moment, a.At(x).moment + b.At(x).moment, kTolerance * 1e3) << "member " << m;
        EXPECT_NEAR(sum.At(x).normal, a.At(x).normal + b.At(x).normal, kTolerance * 1e3) << "member " << m;
      }
    }
  }
}

TEST_F(RandomFrames, TheMirrorImageGivesTheMirroredResults) {
  for (int n = 0; n < kFrames; ++n) {
    const FrameSketch f = RandomFrame(random);
    const NumericSketch sketch = Numeric(f, false);
    const NumericSketch image = Numeric(f, true);
    const LinearAnalysis analysis(sketch.frame());
    const LinearAnalysis mirrored(image.frame());
    const std::vector<CaseResults> r = SolveAll(analysis);
    const std::vector<CaseResults> m = SolveAll(mirrored);
    const NumericFrame& frame = sketch.frame();
    // Only the two random cases are compared; the third is their sum.
    for (std::size_t c = 0; c < 2; ++c) {
      const double scale = Largest(r, static_cast<int>(c), frame.nodeCount());
      for (int i = 1; i <= frame.nodeCount(); ++i) {
        EXPECT_NEAR(m[c].displacement(i)[0], -r[c].displacement(i)[0], kTolerance * scale);
        EXPECT_NEAR(m[c].displacement(i)[1], r[c].displacement(i)[1], kTolerance * scale);
        // Rotations are allowed ten times the tolerance of the translations.
        EXPECT_NEAR(m[c].displacement(i)[2], -r[c].displacement(i)[2], kTolerance * scale * 10);
      }
      for (std::size_t k = 0; k < r[c].reactions().size(); ++k) {
        const NodeValues& a = r[c].reactions()[k].values;
        const NodeValues& b = m[c].reactions()[k].values;
        EXPECT_NEAR(b[0], -a[0], kTolerance * 1e3);
        EXPECT_NEAR(b[1], a[1], kTolerance * 1e3);
        EXPECT_NEAR(b[2], -a[2], kTolerance * 1e3);
      }
      for (int k = 1; k <= frame.memberCount(); ++k) {
        const MemberSections a = *r[c].Sections(k), b = *m[c].Sections(k);
        const double length = a.length();
        // Inside a foundation member the pieces are read from their first
        // node, so only the ends are mirror images to the last bit there.
        const bool onFoundation = frame.member(k).kind == MemberKind::winkler;
        // On a foundation member the middle point falls back to 0, so the start is simply checked
        // twice.
        for (const double x : {0.0, onFoundation ? 0.0 : length / 4, length}) {
          // The image runs the other way, so a point x from the start lies length - x from the
          // image's start: on a 4 m member, 1 m matches 3 m. Reversing the run flips the sign of
          // the shear, while moment and normal force keep theirs.
          EXPECT_NEAR(b.At(length - x).moment, a.At(x).moment, kTolerance * 1e3) << "member " << k;
          EXPECT_NEAR(b.At(length - x).shear, -a.At(x).shear, kTolerance * 1e3) << "member " << k;
          EXPECT_NEAR(b.At(length - x).normal, a.At(x).normal, kTolerance * 1e3) << "member " << k;
        }
      }
    }
  }
}

}  // namespace
