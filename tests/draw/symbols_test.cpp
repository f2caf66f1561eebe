// The symbols, each a function of a point and a direction, looked at alone.
#include "draw/symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "draw/supports.h"
#include "structure/numeric_frame.h"

namespace {

// Every point of the shapes (a circle by its centre).
std::vector<PicturePoint> PointsOf(const Shapes& shapes) {
  std::vector<PicturePoint> points;
  for (const Shape& shape : shapes) {
    if (const auto* line = std::get_if<LineShape>(&shape)) {
      points.push_back(line->from);
      points.push_back(line->to);
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
      points.push_back(circle->centre);
    } else if (const auto* path = std::get_if<PathShape>(&shape)) {
      points.insert(points.end(), path->points.begin(), path->points.end());
    }
  }
  return points;
}

// `point` turned a quarter turn round `centre`, as QuarterTurn turns a direction.
PicturePoint Turned(PicturePoint point, PicturePoint centre) { return centre + QuarterTurn(point - centre); }

double Along(PicturePoint point, PicturePoint node, Vec direction) { return (point.x - node.x) * direction.x + (point.y - node.y) * direction.y; }

using Symbol = Shapes (*)(PicturePoint, Vec);
struct NamedSymbol {
  const char* name;
  Symbol symbol;
  double reachAgainst;  // how far it may stand on the side away from the ground
};
const NamedSymbol kSupports[] = {
    {"clamp", Clamp, 2},       {"pin", Pin, 1},    {"roller", Roller, 1}, {"sliding clamp", SlidingClamp, 2},
    {"spring", DisplacementSpring, 6}, {"rotation only", RotationOnlyRestraint, 9}, {"coil", RotationalSpring, 16},
};

TEST(Supports, StandOnTheGroundSideAndTurnWithTheirDirection) {
  const PicturePoint node{100, 50};
  for (const NamedSymbol& support : kSupports) {
    SCOPED_TRACE(support.name);
    const std::vector<PicturePoint> down = PointsOf(support.symbol(node, {0, 1}));
    ASSERT_FALSE(down.empty());
    double deepest = 0;
    for (const PicturePoint point : down) {
      EXPECT_GE(Along(point, node, {0, 1}), -support.reachAgainst);
      EXPECT_LE(std::hypot(point.x - node.x, point.y - node.y), 45);  // a symbol, not a drawing
      deepest = std::max(deepest, Along(point, node, {0, 1}));
    }
    EXPECT_GT(deepest, 7);  // it reaches down to its ground
    // Turned with its direction: the same symbol, turned round the node.
    const std::vector<PicturePoint> left = PointsOf(support.symbol(node, QuarterTurn({0, 1})));
    ASSERT_EQ(left.size(), down.size());
    for (std::size_t i = 0; i < down.size(); ++i) {
      EXPECT_NEAR(left[i].x, Turned(down[i], node).x, 1e-9);
      EXPECT_NEAR(left[i].y, Turned(down[i], node).y, 1e-9);
    }
  }
}

RestraintCode Code(const char* text) { return *ParseRestraintCode(text); }

TEST(RestraintCodes, EveryCodeMapsToItsSupportAndSprings) {
  const struct {
    const char* code;
    RestraintParts parts;
  } cases[] = {
      {"000", {SupportKind::none, false, false, false}},
      {"111", {SupportKind::clamp, false, false, false}},
      {"110", {SupportKind::pin, false, false, false}},
      {"010", {SupportKind::rollerY, false, false, false}},
      {"100", {SupportKind::rollerX, false, false, false}},
      {"011", {SupportKind::slidingClampY, false, false, false}},
      {"101", {SupportKind::slidingClampX, false, false, false}},
      {"001", {SupportKind::rotationOnly, false, false, false}},
      {"C00", {SupportKind::none, true, false, false}},
      {"0C0", {SupportKind::none, false, true, false}},
      {"00C", {SupportKind::none, false, false, true}},
      {"11C", {SupportKind::pin, false, false, true}},
      {"C11", {SupportKind::slidingClampY, true, false, false}},
      {"1C1", {SupportKind::slidingClampX, false, true, false}},
      {"CCC", {SupportKind::none, true, true, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(PartsOfRestraint(Code(c.code)), c.parts) << '"' << c.code << '"';
}

TEST(RestraintCodes, EveryCodeOtherThanFreeIsDrawnAndAFreeNodeIsNot) {
  const std::string letters = "01C";
  for (int i = 0; i < 27; ++i) {
    const std::string code{letters[i / 9], letters[(i / 3) % 3], letters[i % 3]};
    const Shapes shapes = RestraintSymbols({50, 50}, Code(code.c_str()), SidesAwayFrom({{0, -1}}));
    EXPECT_EQ(shapes.empty(), code == "000") << code;
  }
}

// Where members leave a node, its supports stand on a side no member takes.
TEST(SupportSides, EachSupportOnASideNoMemberTakes) {
  const struct {
    const char* name;
    std::vector<Vec> members;  // leaving the node, on the picture
    Vec x, y, clamp;
    bool xOut;  // the x support stands out on a link, every side across it taken
  } cases[] = {
      {"column foot", {{0, -1}}, {-1, 0}, {0, 1}, {0, 1}, false},
      {"left end of a beam", {{1, 0}}, {-1, 0}, {0, 1}, {-1, 0}, false},
      {"right end of a beam", {{-1, 0}}, {1, 0}, {0, 1}, {1, 0}, false},
      {"hung from above", {{0, 1}}, {-1, 0}, {0, -1}, {0, -1}, false},
      {"inside a continuous beam", {{1, 0}, {-1, 0}}, {-1, 0}, {0, 1}, {0, 1}, true},
      {"beam over a column", {{1, 0}, {-1, 0}, {0, 1}}, {-1, 0}, {0, -1}, {0, -1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SupportSides sides = SidesAwayFrom(c.members);
    EXPECT_EQ(sides.x.x, c.x.x);
    EXPECT_EQ(sides.y.y, c.y.y);
    EXPECT_EQ(sides.clamp.x, c.clamp.x);
    EXPECT_EQ(sides.clamp.y, c.clamp.y);
    EXPECT_EQ(sides.xOffset.x != 0 || sides.xOffset.y != 0, c.xOut);
  }
  // Out on its link, the x roller of a continuous beam stands clear of the
  // beam: none of its points on the beam's line but the link's own end.
  const PicturePoint node{100, 100};
  const SupportSides inside = SidesAwayFrom({{1, 0}, {-1, 0}});
  for (const PicturePoint point : PointsOf(RestraintSymbols(node, Code("100"), inside))) {
    if (point == node) continue;
    EXPECT_GT(std::fabs(point.y - node.y), 10) << point.x << ", " << point.y;
  }
  // A clamp at the root of a horizontal cantilever is a wall across the beam.
  for (const PicturePoint point : PointsOf(RestraintSymbols(node, Code("111"), SidesAwayFrom({{1, 0}})))) {
    EXPECT_LE(point.x, node.x + 0.01);
  }
}

TEST(ForceArrow, PointAtTheHeadAndTailItsLengthBack) {
  const Shapes arrow = ForceArrow({10, 20}, {0, 2}, 50, "#ff0000");
  const auto* shaft = std::get_if<LineShape>(&arrow[0]);
  const auto* head = std::get_if<PathShape>(&arrow[1]);
  ASSERT_TRUE(shaft && head);
  EXPECT_EQ(shaft->from, (PicturePoint{10, -30}));
  EXPECT_EQ(head->points[0], (PicturePoint{10, 20}));  // the tip
  EXPECT_EQ(std::string(head->fill), "#ff0000");
  for (const PicturePoint point : head->points) EXPECT_LE(point.y, 20);
}

// Which way an arrow of points turns round `centre`: positive for
// counterclockwise on the picture (whose y runs downward).
double Turning(const std::vector<PicturePoint>& arc, PicturePoint centre) {
  double turning = 0;
  for (std::size_t i = 1; i < arc.size(); ++i) {
    const Vec a = arc[i - 1] - centre;
    const Vec b = arc[i] - centre;
    turning += a.y * b.x - a.x * b.y;
  }
  return turning;
}

TEST(MomentArrow, TurnsInItsSenseAndEndsInItsPoint) {
  const PicturePoint centre{40, 40};
  for (const bool counterclockwise : {true, false}) {
    SCOPED_TRACE(counterclockwise ? "counterclockwise" : "clockwise");
    const Shapes moment = MomentArrow(centre, 20, counterclockwise, "#ff0000");
    const auto& arc = std::get<PathShape>(moment[0]).points;
    EXPECT_EQ(Turning(arc, centre) > 0, counterclockwise);
    for (const PicturePoint point : arc) EXPECT_NEAR(std::hypot(point.x - centre.x, point.y - centre.y), 20, 1e-9);
    // The arrow's point lies ahead of the arc's end, in the same sense.
    const PicturePoint tip = std::get<PathShape>(moment[1]).points[0];
    EXPECT_EQ(Turning({arc[arc.size() - 2], arc.back(), tip}, centre) > 0, counterclockwise);
  }
}

TEST(DistributedLoadArrows, PointsOnTheSegmentTailsJoinedBehind) {
  const Shapes row = DistributedLoadArrows({0, 100}, {200, 100}, {0, 1}, 20, "#ff0000");
  const auto& tails = std::get<LineShape>(row[0]);
  EXPECT_EQ(tails.from, (PicturePoint{0, 100 - 20}));
  EXPECT_EQ(tails.to, (PicturePoint{200, 100 - 20}));
  int heads = 0;
  for (const Shape& shape : row) {
    if (const auto* head = std::get_if<PathShape>(&shape)) {
      ++heads;
      EXPECT_DOUBLE_EQ(head->points[0].y, 100);
    }
  }
  EXPECT_EQ(heads, 10);  // one every 22 pixels or so, both ends included
  // A member of no length still shows its load.
  EXPECT_GE(DistributedLoadArrows({5, 5}, {5, 5}, {1, 0}, 20, "#ff0000").size(), 3u);
}

}  // namespace
