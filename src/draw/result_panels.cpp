#include "draw/result_panels.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "console/cp437.h"
#include "draw/drawing_style.h"
#include "draw/loads.h"
#include "draw/result_values.h"
#include "draw/results_style.h"
#include "draw/supports.h"
#include "draw/symbols.h"

namespace {

constexpr double kReactionGap = 30;       // from the node to the reaction arrow's near end
constexpr double kLongestReaction = 60;   // the largest reaction's arrow
constexpr double kReactionMomentRadius = 27;
constexpr double kShiftStep = 11;      // a reaction arrow's next place, across it
constexpr double kArrowHalfWidth = 5;
constexpr double kSoilBandOffset = 18;    // beyond the foundation band
constexpr double kSoilBandStep = 6;       // the next place farther out
constexpr int kSoilBandTries = 16;
constexpr double kSoilBandDepth = 26;     // the largest pressure
constexpr double kSignMarkRadius = 6;
constexpr double kLabelStep = 13;         // a label's next place, along the member
constexpr double kLabelGap = 3;

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// The directions (on the picture) in which the members leave `node`.
std::vector<Vec> MembersLeaving(const PanelFrame& frame, const PanelMapping& mapping, int node) {
  std::vector<Vec> directions;
  const PicturePoint at = mapping.ToPicture(frame.nodes.at(node));
  for (const MemberResults& member : frame.members) {
    if (member.firstNode == node) directions.push_back(Unit(mapping.ToPicture(member.b) - at));
    if (member.secondNode == node) directions.push_back(Unit(mapping.ToPicture(member.a) - at));
  }
  return directions;
}

// A direction with its larger component scaled to 1: the side of a label's
// box that stands beyond a point that way.
Vec SideOf(Vec direction) {
  const double larger = std::max(std::fabs(direction.x), std::fabs(direction.y));
  return larger > 0 ? direction * (1 / larger) : Vec{1, 0};
}

// A value's label beyond `point` on the side `outward`, else further along
// `along` (either way), else round the point.
Label ValueLabel(PicturePoint point, Vec outward, Vec along, std::string text, const char* colour) {
  Label label;
  label.text = {{}, std::move(text), kValueSize, colour, TextAnchor::middle, false, false};
  for (int step = 0; step <= 3; ++step) {
    for (const double sense : {1.0, -1.0}) {
      if (step == 0 && sense < 0) continue;
      label.places.push_back({point + outward * kLabelGap + along * (sense * step * kLabelStep), SideOf(outward)});
    }
  }
  label.around = Label::Around{point, kLabelGap};
  label.subject = point;
  label.subjectRadius = 1;
  return label;
}

std::string ValueText(const std::string& name, double value, const char* unit) {
  return Cp437(name + " = " + ThreeDigits(value) + " " + unit);
}

// Nothing of `drawn` (when given) stands in `box`; a look into a crowded
// part of the picture gives up after as many obstacles as a label's does.
bool FreeOf(const Obstacles* drawn, const Bounds& box) {
  LookBudget budget = kLabelLookBudget;
  return drawn == nullptr || drawn->IsFree(box, budget);
}

// A reaction's arrow on the ground's side `side` of the node, `kReactionGap`
// beyond it: straight out from the node, or shifted across `side` to the
// first place where it crosses nothing already drawn.
void AddReactionForce(PanelDrawing& drawing, const Obstacles* drawn, PicturePoint node, Vec side, Vec direction,
                      double value, double largest, const std::string& name) {
  const double length = ForceArrowLength(std::fabs(value), largest, kLongestReaction);
  PicturePoint near = node + side * kReactionGap;
  PicturePoint far = node + side * (kReactionGap + length);
  for (const double shift : {0.0, 1.0, -1.0, 2.0, -2.0, 3.0, -3.0}) {
    const Vec across = QuarterTurn(side) * (shift * kShiftStep);
    Bounds box;
    box.Include(near + across, kArrowHalfWidth);
    box.Include(far + across, kArrowHalfWidth);
    if (FreeOf(drawn, box)) {
      near = near + across;
      far = far + across;
      break;
    }
  }
  const bool towardNode = Dot(direction, side) < 0;
  Append(drawing.shapes, ForceArrow(towardNode ? near : far, direction, length, kReactionColour));
  Label label = ValueLabel(far, side, QuarterTurn(side), ValueText(name, value, "kN"), kReactionColour);
  label.beside = Label::Beside{near, far, QuarterTurn(side), kLabelGap};
  drawing.labels.push_back(std::move(label));
}

bool Matters(double value, double largest) { return std::fabs(value) > 1e-6 * largest && value != 0; }

// The under side of a member, where its foundation band stands: below it,
// or to its left when it stands upright.
Vec UnderSide(PicturePoint first, PicturePoint second) {
  Vec side = QuarterTurn(Unit(second - first));
  if (side.y < 0 || (side.y == 0 && side.x > 0)) side = side * -1;
  return side;
}

double Largest(const std::vector<MemberValue>& values) {
  double largest = 0;
  for (const MemberValue& value : values) largest = std::max(largest, std::fabs(value.value));
  return largest;
}

double SectionState::*QuantityOf(Diagram diagram) {
  switch (diagram) {
    case Diagram::shear: return &SectionState::shear;
    case Diagram::normal: return &SectionState::normal;
    case Diagram::moment: break;
  }
  return &SectionState::moment;
}

struct DiagramLook {
  const char* fill;
  const char* line;
  const char* name;
  const char* unit;
};

DiagramLook LookOf(Diagram diagram) {
  switch (diagram) {
    case Diagram::shear: return {kShearFill, kShearLine, "V", "kN"};
    case Diagram::normal: return {kNormalFill, kNormalLine, "N", "kN"};
    case Diagram::moment: break;
  }
  return {kMomentFill, kMomentLine, "M", "kN·m"};
}

// A small circled + or −, drawn as lines so that any font shows it alike.
Shapes SignMark(PicturePoint centre, bool positive, const char* colour) {
  const Stroke stroke{colour, 1.4, ""};
  const double arm = kSignMarkRadius * 0.6;
  Shapes shapes{CircleShape{centre, kSignMarkRadius, "#ffffff", {colour, 1, ""}},
                LineShape{centre - Vec{arm, 0}, centre + Vec{arm, 0}, stroke}};
  if (positive) shapes.push_back(LineShape{centre - Vec{0, arm}, centre + Vec{0, arm}, stroke});
  return shapes;
}

// Where the member's values are written: at its ends, and at the largest
// |M| inside its span; a value that is the same all along it once, midway.
std::vector<MemberValue> LabelledValues(const MemberResults& member, const std::vector<MemberValue>& values,
                                        Diagram diagram, double largest) {
  std::vector<MemberValue> labelled;
  const MemberValue first = values.front();
  const MemberValue last = values.back();
  const double tolerance = 0.005 * largest;
  if (diagram != Diagram::moment && std::fabs(first.value - last.value) <= tolerance && Largest(values) - std::fabs(first.value) <= tolerance) {
    labelled.push_back(values[values.size() / 2]);
    return labelled;
  }
  for (const MemberValue& end : {first, last})
    if (std::fabs(end.value) > tolerance) labelled.push_back(end);
  if (diagram == Diagram::moment) {
    const double at = member.largestMomentAt;
    if (at > 0.02 * member.length && at < 0.98 * member.length) {
      for (const MemberValue& value : values)
        if (value.x == at && std::fabs(value.value) > tolerance) labelled.push_back(value);
    }
  }
  return labelled;
}

// The + and − marks inside a shear or normal-force diagram, where its
// ordinate is long enough to hold them.
Shapes SignMarks(PicturePoint first, PicturePoint second, double length, const std::vector<MemberValue>& values,
                 double pixelsPerUnit, Vec side, const char* colour) {
  Shapes shapes;
  // Each mark inside its part of the diagram, away from the member's ends
  // (where the members of a node meet): where the ordinate, weighed by the
  // distance from the nearer end, is longest.
  const auto weight = [length](const MemberValue& value) {
    return std::fabs(value.value) * std::min(value.x, length - value.x);
  };
  for (const double sense : {1.0, -1.0}) {
    const MemberValue* best = nullptr;
    for (const MemberValue& value : values)
      if (value.value * sense > 0 && (!best || weight(value) > weight(*best))) best = &value;
    if (!best || std::fabs(best->value) * pixelsPerUnit < 2.5 * kSignMarkRadius) continue;
    const PicturePoint tip = OrdinateTip(first, second, length, *best, pixelsPerUnit, side);
    const PicturePoint base = OrdinateTip(first, second, length, {best->x, 0}, pixelsPerUnit, side);
    Append(shapes, SignMark(Midpoint(tip, base), sense > 0, colour));
  }
  return shapes;
}

}  // namespace

PanelDrawing ReactionShapes(const PanelFrame& frame, const std::vector<Reaction>& reactions,
                            const PanelMapping& mapping, const Obstacles* drawn) {
  double largest = 0;
  for (const Reaction& reaction : reactions)
    largest = std::max({largest, std::fabs(reaction.values[0]), std::fabs(reaction.values[1])});
  PanelDrawing drawing;
  for (const Reaction& reaction : reactions) {
    const auto [rx, ry, mz] = reaction.values;
    const PicturePoint node = mapping.ToPicture(frame.nodes.at(reaction.node));
    const SupportSides sides = SidesAwayFrom(MembersLeaving(frame, mapping, reaction.node));
    const double all = std::max({largest, std::fabs(mz)});
    if (Matters(rx, all)) AddReactionForce(drawing, drawn, node, sides.x, {rx > 0 ? 1.0 : -1.0, 0}, rx, largest, "Rx");
    if (Matters(ry, all)) AddReactionForce(drawing, drawn, node, sides.y, {0, ry > 0 ? -1.0 : 1.0}, ry, largest, "Ry");
    if (Matters(mz, all)) {
      Append(drawing.shapes, MomentArrow(node, kReactionMomentRadius, mz > 0, kReactionColour));
      const double reach = kReactionMomentRadius * 0.75;
      Label label = ValueLabel(node + Vec{reach, reach}, {1, 1}, {1, 0}, ValueText("Mz", mz, "kN·m"), kReactionColour);
      label.around = Label::Around{node, kReactionMomentRadius + kLabelGap};
      drawing.labels.push_back(std::move(label));
    }
  }
  return drawing;
}

PanelDrawing SoilPressureShapes(const PanelFrame& frame, const PanelMapping& mapping, const Obstacles* drawn) {
  struct Band {
    const MemberResults* member;
    std::vector<MemberValue> pressure;
  };
  std::vector<Band> bands;
  double largest = 0;
  for (const MemberResults& member : frame.members) {
    if (!(member.foundation > 0)) continue;
    const PicturePoint first = mapping.ToPicture(member.a);
    const PicturePoint second = mapping.ToPicture(member.b);
    // p = ks · w in kN/m², as the analysis reports it; positive where the
    // member presses on the soil under it.
    const double towardSoil = Dot(UnderSide(first, second), AcrossOnPicture(first, second)) > 0 ? 1 : -1;
    Band band{&member, member.Values(&SectionState::across)};
    for (MemberValue& value : band.pressure) value.value *= member.subgradeModulus * towardSoil;
    largest = std::max(largest, Largest(band.pressure));
    bands.push_back(std::move(band));
  }
  PanelDrawing drawing;
  if (!(largest > 0)) return drawing;
  const double pixelsPerUnit = kSoilBandDepth / largest;
  const auto outlines = [&](double offset) {
    Shapes shapes;
    for (const Band& band : bands) {
      const PicturePoint first = mapping.ToPicture(band.member->a);
      const PicturePoint second = mapping.ToPicture(band.member->b);
      const Vec under = UnderSide(first, second) * offset;
      shapes.push_back(PathShape{DiagramOutline(first + under, second + under, band.member->length, band.pressure,
                                                pixelsPerUnit, UnderSide(first, second)),
                                 true, kSoilFill, {kSoilLine, 1, ""}});
    }
    return shapes;
  };
  // One base line for all the bands, as near the members as it stands clear
  // of what is drawn (the foundation, the members' numbers, the dimension lines).
  double offset = kSoilBandOffset;
  for (int step = 0; step <= kSoilBandTries && drawn != nullptr; ++step, offset += kSoilBandStep) {
    const Shapes tried = outlines(offset);
    if (std::all_of(tried.begin(), tried.end(), [drawn](const Shape& band) { return FreeOf(drawn, BoundsOf(band)); }))
      break;
  }
  if (offset > kSoilBandOffset + kSoilBandTries * kSoilBandStep) offset = kSoilBandOffset;
  drawing.shapes = outlines(offset);
  for (const Band& band : bands) {
    const PicturePoint first = mapping.ToPicture(band.member->a);
    const PicturePoint second = mapping.ToPicture(band.member->b);
    const Vec under = UnderSide(first, second);
    const PicturePoint baseFirst = first + under * offset;
    const PicturePoint baseSecond = second + under * offset;
    const MemberValue* top = &band.pressure.front();
    for (const MemberValue& value : band.pressure)
      if (std::fabs(value.value) > std::fabs(top->value)) top = &value;
    const PicturePoint tip = OrdinateTip(baseFirst, baseSecond, band.member->length, *top, pixelsPerUnit, under);
    drawing.labels.push_back(ValueLabel(tip, top->value >= 0 ? under : under * -1, Unit(second - first),
                                        ValueText("p", top->value, "kN/m²"), kSoilLine));
  }
  return drawing;
}

Shapes PlainFrame(const PanelFrame& frame, const PanelMapping& mapping) {
  Shapes shapes;
  for (const MemberResults& member : frame.members) {
    shapes.push_back(LineShape{mapping.ToPicture(member.a), mapping.ToPicture(member.b), {kPlainFrameColour, kPlainFrameWidth, ""}});
  }
  for (const auto& [node, code] : frame.restraints) {
    Append(shapes, RestraintSymbols(mapping.ToPicture(frame.nodes.at(node)), code,
                                    SidesAwayFrom(MembersLeaving(frame, mapping, node))));
  }
  return shapes;
}

Shapes DeformedShapes(const PanelFrame& frame, const PanelMapping& mapping, double factor) {
  Shapes shapes = PlainFrame(frame, mapping);
  for (const MemberResults& member : frame.members) {
    PathShape curve{{}, false, kNoFill, {kDeformedColour, kDeformedWidth, ""}};
    for (const Point& point : DeformedCurve(member.a, member.b, member.displacements, factor))
      curve.points.push_back(mapping.ToPicture(point));
    shapes.push_back(std::move(curve));
  }
  return shapes;
}

double LargestOfDiagram(const std::vector<MemberResults>& members, Diagram diagram) {
  double largest = 0;
  for (const MemberResults& member : members) largest = std::max(largest, Largest(member.Values(QuantityOf(diagram))));
  return largest;
}

PanelDrawing DiagramShapes(const PanelFrame& frame, const PanelMapping& mapping, Diagram diagram,
                           double unitsPerCentimetre) {
  const DiagramLook look = LookOf(diagram);
  const double largest = LargestOfDiagram(frame.members, diagram);
  Shapes fills;
  Shapes marks;
  std::vector<Label> labels;
  std::set<std::tuple<long, long, std::string>> written;
  if (largest > 0 && unitsPerCentimetre > 0) {
    const double pixelsPerUnit = kPixelsPerCentimetre / unitsPerCentimetre;
    for (const MemberResults& member : frame.members) {
      const std::vector<MemberValue> values = member.Values(QuantityOf(diagram));
      if (Largest(values) <= 1e-9 * largest) continue;  // a member with no force shows none
      const PicturePoint first = mapping.ToPicture(member.a);
      const PicturePoint second = mapping.ToPicture(member.b);
      const Vec across = AcrossOnPicture(first, second);
      const Vec side = diagram == Diagram::moment ? across * -1 : across;  // M: the stretched fibre's side
      fills.push_back(PathShape{DiagramOutline(first, second, member.length, values, pixelsPerUnit, side), true,
                                look.fill, {look.line, 1, ""}});
      if (diagram != Diagram::moment) Append(marks, SignMarks(first, second, member.length, values, pixelsPerUnit, side, look.line));
      for (const MemberValue& value : LabelledValues(member, values, diagram, largest)) {
        const PicturePoint tip = OrdinateTip(first, second, member.length, value, pixelsPerUnit, side);
        const double inward = value.x < member.length / 2 ? 1 : -1;
        std::string text = diagram != Diagram::moment && value.value > 0 ? "+" : "";
        text += ThreeDigits(value.value);
        // Two members in line through a node end in one ordinate: one label.
        if (!written.emplace(std::lround(tip.x * 2), std::lround(tip.y * 2), text).second) continue;
        labels.push_back(ValueLabel(tip, value.value >= 0 ? side : side * -1, Unit(second - first) * inward,
                                    Cp437(text), look.line));
      }
    }
  }
  PanelDrawing drawing{std::move(fills), std::move(labels)};
  Append(drawing.shapes, PlainFrame(frame, mapping));
  Append(drawing.shapes, std::move(marks));
  return drawing;
}
