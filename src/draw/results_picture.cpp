#include "draw/results_picture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "console/cp437.h"
#include "console/printable_text.h"
#include "draw/drawing_style.h"
#include "draw/frame_picture.h"
#include "draw/member_results.h"
#include "draw/result_panels.h"
#include "draw/result_values.h"
#include "draw/results_style.h"
#include "draw/svg_writer.h"

namespace {

constexpr double kPanelGap = 18;      // between one panel's last shape and the next panel's rule
constexpr double kPanelHead = 34;     // the rule and the title of a panel
constexpr double kAboveFrame = 80;    // room for what stands above the frame in a panel
constexpr double kBelowFrame = 70;
constexpr double kPageEdge = 10;
constexpr double kTitleLeft = 20;

// The frame's points (m) of the nodes that stand at one.
std::map<int, FramePoint> NodePoints(const NumericFrame& frame) {
  std::map<int, FramePoint> points;
  for (int i = 1; i <= frame.nodeCount(); ++i)
    if (const std::optional<Point>& point = frame.node(i).point) points[i] = {point->x, point->y};
  return points;
}

// The frame picture's own mapping, read back from where it put the nodes:
// one scale, y upward.
PanelMapping MappingOf(const FramePicture& picture, const std::map<int, FramePoint>& points) {
  if (picture.nodeDots.empty()) return {{0, 0}, {0, 0}, 1};
  const NodeDot& anchor = picture.nodeDots.front();
  const FramePoint anchorPoint = points.at(anchor.number);
  double scale = 1;
  double farthest = 0;
  for (const NodeDot& dot : picture.nodeDots) {
    const FramePoint point = points.at(dot.number);
    const double distance = std::hypot(point.x - anchorPoint.x, point.y - anchorPoint.y);
    if (distance > farthest) {
      farthest = distance;
      scale = Length(dot.centre - anchor.centre) / distance;
    }
  }
  return {anchorPoint, anchor.centre, scale};
}

// The frame's size: the longer side of the box round its nodes (m).
double FrameSize(const std::map<int, FramePoint>& points) {
  if (points.empty()) return 0;
  double minX = points.begin()->second.x, maxX = minX, minY = points.begin()->second.y, maxY = minY;
  for (const auto& [number, point] : points) {
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
  }
  return std::max(maxX - minX, maxY - minY);
}

// A round factor as it is read: "200", "5", "0.5".
std::string FactorText(double factor) {
  std::string text = ThreeDigits(factor);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string CaseText(int loadCase) { return "schema di carico " + std::to_string(loadCase); }

std::string ScaleText(double unitsPerCentimetre, const char* unit) {
  if (!(unitsPerCentimetre > 0)) return "nullo ovunque";
  return "1 cm = " + ThreeDigits(unitsPerCentimetre) + " " + unit;
}

// The texts among `shapes`, for the labels to keep clear of.
Shapes TextsOf(const Shapes& shapes) {
  Shapes texts;
  for (const Shape& shape : shapes)
    if (std::holds_alternative<TextShape>(shape)) texts.push_back(shape);
  return texts;
}

struct Page {
  Shapes shapes;
  std::vector<ResultsPanel> panels;
  double bottom = 0;
};

// A panel under the last one: its rule and title, then its shapes, moved
// down when they would reach into the title.
void AddPanel(Page& page, const std::string& title, const PanelMapping& frameMapping, double frameTop,
              double frameBottom, const std::map<int, FramePoint>& points,
              const std::function<Shapes(const PanelMapping&)>& draw) {
  ResultsPanel panel;
  panel.title = Cp437(title);
  panel.top = page.bottom + kPanelGap;
  const double headBottom = panel.top + kPanelHead;
  Vec step{0, headBottom + kAboveFrame - frameTop};
  Shapes shapes = draw(frameMapping.Moved(step));
  const Bounds reach = BoundsOf(shapes);
  if (!reach.empty && reach.minY < headBottom) {
    const Vec down{0, headBottom - reach.minY};
    Translate(shapes, down);
    step = step + down;
  }
  const PanelMapping mapping = frameMapping.Moved(step);
  for (const auto& [number, point] : points) panel.nodes[number] = mapping.ToPicture(point);
  page.shapes.push_back(LineShape{{kTitleLeft, panel.top}, {kTitleLeft + 40, panel.top}, {"#777777", 1, {}}});
  page.shapes.push_back(TextShape{{kTitleLeft, panel.top + 20}, panel.title, 14, kTextColour, TextAnchor::start, true, false});
  Append(page.shapes, shapes);
  const Bounds after = BoundsOf(shapes);
  panel.bottom = std::max(frameBottom + step.y + kBelowFrame, after.empty ? 0 : after.maxY);
  page.bottom = panel.bottom;
  page.panels.push_back(std::move(panel));
}

// The frame picture's shapes cut in two: the frame with its title, and the
// legend with the notes under it (from `legendTop` down).
void SplitAtLegend(const Shapes& shapes, double legendTop, Shapes& frame, Shapes& legend) {
  for (const Shape& shape : shapes) {
    const Bounds box = BoundsOf({shape});
    (box.minY >= legendTop - 0.01 ? legend : frame).push_back(shape);
  }
}

}  // namespace

ResultsPicture DrawResults(const FrameModel& model, const FrameMembers& members, const CaseResults& results,
                           const std::string& file) {
  const int loadCase = results.loadCase();
  const std::string subtitle = Cp437(PrintableText(file) + " · " + CaseText(loadCase) + " di " +
                                     std::to_string(model.loadCaseCount()) + " · risultati dell'analisi lineare");
  const FramePicture framePicture = DrawFrame(model, loadCase, subtitle, {});
  const std::map<int, FramePoint> points = NodePoints(members.frame());
  const PanelMapping mapping = MappingOf(framePicture, points);

  PanelFrame frame;
  frame.nodes = points;
  for (int i = 1; i <= model.nodes.count(); ++i)
    if (points.count(i)) frame.restraints[i] = std::string(model.nodes[i].restraint);
  frame.members = SampleMembers(members, results);

  ResultsPicture picture;
  picture.title = model.heading;
  picture.exaggeration = ExaggerationFactor(FrameSize(points), LargestDisplacement(frame.members));
  picture.momentUnitsPerCentimetre = UnitsPerCentimetre(LargestOfDiagram(frame.members, Diagram::moment), kDiagramCentimetres);
  picture.shearUnitsPerCentimetre = UnitsPerCentimetre(LargestOfDiagram(frame.members, Diagram::shear), kDiagramCentimetres);
  picture.normalUnitsPerCentimetre = UnitsPerCentimetre(LargestOfDiagram(frame.members, Diagram::normal), kDiagramCentimetres);

  // Panel 1: the frame as --draw draws it, with the reactions and the soil.
  Shapes frameShapes;
  Shapes legend;
  SplitAtLegend(framePicture.shapes, framePicture.legendTop, frameShapes, legend);
  ResultLabels firstLabels;
  firstLabels.KeepClearOf(TextsOf(frameShapes));
  Append(frameShapes, SoilPressureShapes(frame, mapping, firstLabels));
  Append(frameShapes, ReactionShapes(frame, results.reactions(), mapping, firstLabels));
  Page page;
  ResultsPanel first;
  first.title = Cp437("1 · carichi e reazioni vincolari · " + CaseText(loadCase));
  first.top = 0;
  for (const auto& [number, point] : points) first.nodes[number] = mapping.ToPicture(point);
  const Bounds firstReach = BoundsOf(frameShapes);
  first.bottom = std::max(framePicture.areaBottomRight.y + kBelowFrame, firstReach.maxY);
  page.shapes = frameShapes;
  page.bottom = first.bottom;
  page.panels.push_back(first);

  const double frameTop = framePicture.areaTopLeft.y;
  const double frameBottom = framePicture.areaBottomRight.y;
  const double factor = picture.exaggeration;
  AddPanel(page, "2 · deformata · " + CaseText(loadCase) + " · deformata x " + FactorText(factor), mapping, frameTop,
           frameBottom, points, [&](const PanelMapping& at) { return DeformedShapes(frame, at, factor); });
  const struct {
    Diagram diagram;
    std::string title;
    double unitsPerCentimetre;
    const char* unit;
  } diagrams[] = {
      {Diagram::moment, "3 · momento flettente M, dal lato delle fibre tese", picture.momentUnitsPerCentimetre, "kN·m"},
      {Diagram::shear, "4 · taglio V", picture.shearUnitsPerCentimetre, "kN"},
      {Diagram::normal, "5 · sforzo normale N (+ trazione)", picture.normalUnitsPerCentimetre, "kN"},
  };
  for (const auto& d : diagrams) {
    AddPanel(page, d.title + " · " + CaseText(loadCase) + " · " + ScaleText(d.unitsPerCentimetre, d.unit), mapping,
             frameTop, frameBottom, points, [&](const PanelMapping& at) {
               ResultLabels labels;
               return DiagramShapes(frame, at, d.diagram, d.unitsPerCentimetre, labels);
             });
  }

  // The legend under the last panel; the page as wide as what it holds.
  Translate(legend, {0, page.bottom + kPanelGap - framePicture.legendTop});
  Append(page.shapes, legend);
  const Bounds reach = BoundsOf(page.shapes);
  const Vec shift{std::max(0.0, kPageEdge - reach.minX), 0};
  Translate(page.shapes, shift);
  for (ResultsPanel& panel : page.panels)
    for (auto& [number, at] : panel.nodes) at = at + shift;
  picture.width = std::max(framePicture.width, reach.maxX + shift.x + kPageEdge);
  picture.height = std::max(page.bottom + kPanelGap, reach.maxY + kPageEdge + 6);
  picture.shapes = std::move(page.shapes);
  picture.panels = std::move(page.panels);
  return picture;
}

std::string ResultsPictureSvg(const ResultsPicture& picture) {
  SvgWriter writer(picture.width, picture.height, picture.title);
  writer.Add(picture.shapes);
  return writer.Document();
}
