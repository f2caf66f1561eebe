// The nodal loads as they stand in the picture the command writes, read back
// from its SVG: a moment turns the way of its sign, and forces of one size
// are drawn at one length whichever axis they act along.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "draw/draw_command.h"
#include "draw/drawing_style.h"
#include "draw/shapes.h"
#include "draw_test_frames.h"
#include "model/input_data_file.h"
#include "support/temp_dir.h"

namespace {

using Point = PicturePoint;

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The elements <tag .../> of a document, each as its text.
std::vector<std::string> Elements(const std::string& svg, const std::string& tag) {
  std::vector<std::string> elements;
  for (std::size_t at = svg.find("<" + tag + " "); at != std::string::npos; at = svg.find("<" + tag + " ", at + 1)) {
    elements.push_back(svg.substr(at, svg.find('>', at) - at));
  }
  return elements;
}

std::string AttributeOf(const std::string& element, const std::string& name) {
  const std::string opening = " " + name + "=\"";
  const std::size_t at = element.find(opening);
  if (at == std::string::npos) return {};
  const std::size_t begin = at + opening.size();
  return element.substr(begin, element.find('"', begin) - begin);
}

double NumberOf(const std::string& element, const std::string& name) { return std::stod(AttributeOf(element, name)); }

// The centres of the node dots, which have a colour of their own.
std::vector<Point> NodeDots(const std::string& svg) {
  std::vector<Point> dots;
  for (const std::string& circle : Elements(svg, "circle")) {
    if (AttributeOf(circle, "fill") == kNodeDotColour) dots.push_back({NumberOf(circle, "cx"), NumberOf(circle, "cy")});
  }
  return dots;
}

Point NearestDot(const std::vector<Point>& dots, Point point) {
  Point nearest{std::numeric_limits<double>::infinity(), 0};
  for (const Point dot : dots) {
    if (Distance(dot, point) < Distance(nearest, point)) nearest = dot;
  }
  return nearest;
}

// The points of an open path of straight pieces ("M x y L x y ...").
std::vector<Point> PathPoints(const std::string& path) {
  std::string data = AttributeOf(path, "d");
  for (char& c : data) {
    if (c == 'M' || c == 'L') c = ' ';
  }
  std::istringstream numbers(data);
  std::vector<Point> points;
  for (Point point; numbers >> point.x >> point.y;) points.push_back(point);
  return points;
}

// The picture of load case `loadCase` of `model`, as the command writes it.
std::string Drawn(const FrameModel& model, int loadCase) {
  WriteFileBytes("TRAVE.QDX", InputDataFileBytes(model));
  EXPECT_EQ(RunFrameDrawing("TRAVE.QDX", loadCase, "trave.svg"), 0);
  return ReadFileBytes("trave.svg");
}

// A beam clamped at node 1; node 2, at its free end, bears the loads.
FrameModel BeamLoadedAtItsEnd(const std::vector<std::vector<float>>& loadCases) {
  std::vector<LoadCase> cases;
  for (const std::vector<float>& load : loadCases) cases.push_back(LoadsOf({load}, {}));
  return FrameOf("Mensola", {{"0", "0", "111", ""}, {"4", "0", "000", ""}}, {{"1", "2", "T"}}, cases);
}

// How far `arc` turns round `centre`, positive when it turns counterclockwise
// as one looks at the picture (whose y runs downward).
double CounterclockwiseTurning(const std::vector<Point>& arc, Point centre) {
  double turning = 0;
  for (std::size_t i = 1; i < arc.size(); ++i) {
    const double a = std::atan2(centre.y - arc[i - 1].y, arc[i - 1].x - centre.x);
    const double b = std::atan2(centre.y - arc[i].y, arc[i].x - centre.x);
    turning += std::remainder(b - a, 2 * std::numbers::pi);
  }
  return turning;
}

// Mz is counterclockwise positive, as the frame's axes have it (y upward).
TEST(LoadArrows, AMomentTurnsTheWayOfItsSign) {
  const ScopedTempDir directory;
  const FrameModel model = BeamLoadedAtItsEnd({{2, 0, 0, 5}, {2, 0, 0, -5}});
  for (const int loadCase : {1, 2}) {
    SCOPED_TRACE(loadCase == 1 ? "Mz = 5" : "Mz = -5");
    const std::string svg = Drawn(model, loadCase);
    const std::vector<Point> dots = NodeDots(svg);
    // The moment's arc is the open line of the load's colour round a node.
    std::vector<double> turnings;
    for (const std::string& path : Elements(svg, "path")) {
      if (AttributeOf(path, "stroke") != kLoadColour || AttributeOf(path, "fill") != "none") continue;
      const std::vector<Point> arc = PathPoints(path);
      if (arc.size() < 3) continue;
      const Point centre = NearestDot(dots, arc.front());
      bool roundTheNode = true;
      for (const Point point : arc) roundTheNode = roundTheNode && Distance(point, centre) < 40;
      if (roundTheNode) turnings.push_back(CounterclockwiseTurning(arc, centre));
    }
    ASSERT_EQ(turnings.size(), 1u) << svg;
    if (loadCase == 1) {
      EXPECT_GT(turnings[0], std::numbers::pi);  // most of a turn, counterclockwise
    } else {
      EXPECT_LT(turnings[0], -std::numbers::pi);
    }
  }
}

// The length of the one force arrow of the picture: the line of the load's
// colour that ends next to a node.
double ForceShaftLength(const std::string& svg) {
  const std::vector<Point> dots = NodeDots(svg);
  std::vector<double> lengths;
  for (const std::string& line : Elements(svg, "line")) {
    if (AttributeOf(line, "stroke") != kLoadColour) continue;
    const Point from{NumberOf(line, "x1"), NumberOf(line, "y1")};
    const Point to{NumberOf(line, "x2"), NumberOf(line, "y2")};
    if (Distance(to, NearestDot(dots, to)) < 25) lengths.push_back(Distance(from, to));
  }
  EXPECT_EQ(lengths.size(), 1u) << svg;
  return lengths.empty() ? 0 : lengths[0];
}

// Each case holds one force: Fx = 80 kN, then Fy = -80 kN, at the same node.
TEST(LoadArrows, ForcesOfOneSizeAreDrawnAtOneLengthAlongEitherAxis) {
  const ScopedTempDir directory;
  const FrameModel model = BeamLoadedAtItsEnd({{2, 80, 0, 0}, {2, 0, -80, 0}});
  const double horizontal = ForceShaftLength(Drawn(model, 1));
  const double vertical = ForceShaftLength(Drawn(model, 2));
  EXPECT_GT(horizontal, 20);
  EXPECT_NEAR(vertical, horizontal, 0.05);
}

}  // namespace
