#include "draw/results_picture.h"

#include <algorithm>
#include <cmath>

#include "console/cp437.h"
#include "console/printable_text.h"
#include "draw/drawing_style.h"
#include "draw/frame_picture.h"
#include "draw/label_placer.h"
#include "draw/member_results.h"
#include "draw/obstacles.h"
#include "draw/result_panels.h"
#include "draw/result_values.h"
#include "draw/results_style.h"
#include "draw/text_box.h"

namespace {

constexpr double kPanelGap = 30;
constexpr double kPanelTitleSize = 14;
constexpr double kTitleAbove = 16;  // from a panel title's base line to its drawing

// The frame's points (m) of the nodes that stand at one.
std::map<int, Point> NodePoints(const NumericFrame& frame) {
  std::map<int, Point> points;
  for (int i = 1; i <= frame.nodeCount(); ++i)
    if (const OptionalPoint& point = frame.node(i).point) points[i] = {point->x, point->y};
  return points;
}

// The frame picture's own mapping, read back from where it put the nodes:
// one scale, y upward.
PanelMapping MappingOf(const FramePicture& picture, const std::map<int, Point>& points) {
  if (picture.nodeDots.empty()) return {{0, 0}, {0, 0}, picture.pixelsPerMetre};
  const NodeDot& anchor = picture.nodeDots.front();
  return {points.at(anchor.number), anchor.centre, picture.pixelsPerMetre};
}

// The frame's size: the longer side of the box round its nodes (m).
double FrameSize(const std::map<int, Point>& points) {
  Bounds box;
  for (const auto& [number, point] : points) box.Include(PicturePoint{point.x, point.y});
  return std::max(box.width(), box.height());
}

std::string CaseText(int loadCase) { return "schema di carico " + std::to_string(loadCase); }

std::string ScaleText(double unitsPerCentimetre, const char* unit) {
  if (!(unitsPerCentimetre > 0)) return "nullo ovunque";
  return "1 cm = " + ThreeDigits(unitsPerCentimetre) + " " + unit;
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

// The drawing's shapes with its labels placed clear of them and of `obstacles`.
Shapes Placed(PanelDrawing drawing, Obstacles& obstacles) {
  obstacles.Add(drawing.shapes);
  LabelPlacer placer(obstacles);
  for (const Label& label : drawing.labels) placer.Place(label, AppendTo(drawing.shapes));
  return std::move(drawing.shapes);
}

struct Panel {
  std::string title;
  Shapes shapes;
};

// A panel's title over its drawing, at the left edge `left` of the frames.
Shapes Titled(const Panel& panel, double left) {
  const Bounds drawn = BoundsOf(panel.shapes);
  Shapes shapes{TextShape{{left, drawn.minY - kTitleAbove}, panel.title, kPanelTitleSize, kTextColour,
                          TextAnchor::start, true, false}};
  Append(shapes, panel.shapes);
  return shapes;
}

// The legend's entries for what panel 1 draws over the frame: whether the
// reactions and the soil's pressure draw anything does not hang on where.
std::vector<LegendEntry> EntriesDrawnOver(const PanelFrame& frame, const std::vector<Reaction>& reactions) {
  const PanelMapping anywhere({0, 0}, {0, 0}, 1);
  std::vector<LegendEntry> entries;
  if (!ReactionShapes(frame, reactions, anywhere).shapes.empty()) entries.push_back(LegendEntry::reaction);
  if (!SoilPressureShapes(frame, anywhere).shapes.empty()) entries.push_back(LegendEntry::soilPressure);
  return entries;
}

}  // namespace

ResultsPicture DrawResults(const FrameMembers& members, const CaseResults& results, const std::string& heading,
                           const std::string& file, const std::vector<PictureNote>& notes) {
  const NumericFrame& numeric = members.frame();
  const int loadCase = results.loadCase();
  const std::string subtitle = Cp437(PrintableText(file) + " · " + CaseText(loadCase) + " di " +
                                     std::to_string(numeric.loadCaseCount()) + " · risultati dell'analisi lineare");
  const std::map<int, Point> points = NodePoints(numeric);
  PanelFrame frame;
  frame.nodes = points;
  for (const auto& [number, point] : points)
    if (const auto& code = numeric.node(number).restraint; code && code->holdsAny()) frame.restraints[number] = *code;
  frame.members = SampleMembers(members, results);
  const FramePicture framePicture =
      DrawFrame(numeric, loadCase, heading, subtitle, notes, EntriesDrawnOver(frame, results.reactions()));
  const PanelMapping mapping = MappingOf(framePicture, points);

  ResultsPicture picture;
  picture.title = heading;
  picture.exaggeration = ExaggerationFactor(FrameSize(points), LargestDisplacement(frame.members));
  picture.momentUnitsPerCentimetre = UnitsPerCentimetre(LargestOfDiagram(frame.members, Diagram::moment), kDiagramCentimetres);
  picture.shearUnitsPerCentimetre = UnitsPerCentimetre(LargestOfDiagram(frame.members, Diagram::shear), kDiagramCentimetres);
  picture.normalUnitsPerCentimetre = UnitsPerCentimetre(LargestOfDiagram(frame.members, Diagram::normal), kDiagramCentimetres);

  // Panel 1: the frame as --draw draws it (its title above), with the soil's
  // pressure and the reactions; its legend and notes go to the page's end.
  Shapes top;
  Shapes bottom;
  framePicture.page.Draw([&](const Shape& shape) {
    (BoundsOf(shape).minY > framePicture.framePanel.maxY + 0.5 ? bottom : top).push_back(shape);
  });
  {
    Obstacles obstacles;
    obstacles.Add(top);
    Append(top, Placed(SoilPressureShapes(frame, mapping, &obstacles), obstacles));
    Append(top, Placed(ReactionShapes(frame, results.reactions(), mapping, &obstacles), obstacles));
  }
  std::vector<Panel> panels;
  panels.push_back({Cp437("1 · carichi e reazioni vincolari · " + CaseText(loadCase)), std::move(top)});
  const auto placedAlone = [](PanelDrawing drawing) {
    Obstacles obstacles;
    return Placed(std::move(drawing), obstacles);
  };
  panels.push_back({Cp437("2 · deformata · " + CaseText(loadCase) + " · deformata x " + FactorText(picture.exaggeration)),
                    DeformedShapes(frame, mapping, picture.exaggeration)});
  const struct {
    Diagram diagram;
    const char* title;
    double unitsPerCentimetre;
    const char* unit;
  } diagrams[] = {
      {Diagram::moment, "3 · momento flettente M, dal lato delle fibre tese", picture.momentUnitsPerCentimetre, "kN·m"},
      {Diagram::shear, "4 · taglio V", picture.shearUnitsPerCentimetre, "kN"},
      {Diagram::normal, "5 · sforzo normale N (+ trazione)", picture.normalUnitsPerCentimetre, "kN"},
  };
  for (const auto& d : diagrams) {
    panels.push_back({Cp437(std::string(d.title) + " · " + CaseText(loadCase) + " · " + ScaleText(d.unitsPerCentimetre, d.unit)),
                      placedAlone(DiagramShapes(frame, mapping, d.diagram, d.unitsPerCentimetre))});
  }

  // Every panel as wide as the widest, so that the page sets their frames
  // one exactly under the other.
  const double left = framePicture.framePanel.minX;
  std::vector<Shapes> titled;
  Bounds across;
  for (const Panel& panel : panels) {
    titled.push_back(panel.title == panels.front().title ? panel.shapes : Titled(panel, left));
    across.Include(BoundsOf(titled.back()));
  }
  for (std::size_t i = 0; i < titled.size(); ++i) {
    Bounds box = BoundsOf(titled[i]);
    box.minX = across.minX;
    box.maxX = across.maxX;
    auto held = std::make_shared<const Shapes>(std::move(titled[i]));
    picture.page.AddPanel([held](const ShapeSink& sink) { Emit(sink, *held); }, box, i == 0 ? 0 : kPanelGap);
    picture.panels.push_back({panels[i].title, box, {}});
  }
  picture.page.AddPanel(std::move(bottom), kPanelGap);
  picture.page.Finish();
  for (std::size_t i = 0; i < picture.panels.size(); ++i) {
    ResultsPanel& panel = picture.panels[i];
    const Vec step = picture.page.StepOf(i);
    panel.box = {panel.box.minX + step.x, panel.box.minY + step.y, panel.box.maxX + step.x, panel.box.maxY + step.y, false};
    for (const auto& [number, point] : points) panel.nodes[number] = mapping.ToPicture(point) + step;
  }
  return picture;
}

void WriteResultsPicture(const ResultsPicture& picture, const SvgOutput& output) {
  picture.page.Write(picture.title, output);
}

std::string ResultsPictureSvg(const ResultsPicture& picture) {
  std::string document;
  WriteResultsPicture(picture, [&document](std::string_view piece) { document += piece; });
  return document;
}
