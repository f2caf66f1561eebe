#include "draw/frame_picture.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

#include "console/cp437.h"
#include "draw/dimensions.h"
#include "draw/drawable_frame.h"
#include "draw/drawing_style.h"
#include "draw/label_placer.h"
#include "draw/labels.h"
#include "draw/loads.h"
#include "draw/obstacles.h"
#include "draw/picture_geometry.h"
#include "draw/supports.h"
#include "draw/text_box.h"

namespace {

// The longest force arrow: a fixed share of the frame's size on the picture,
// kept within bounds for a frame of one node or of one line.
constexpr double kForceArrowShare = 0.12;
constexpr double kShortestLongestArrow = 40;
constexpr double kLongestLongestArrow = 80;
// How far the dimension lines stand from the drawing, and the scale bar
// from the dimension line.
constexpr double kDimensionGap = 26;
constexpr double kScaleBarGap = 30;
constexpr double kPanelGap = 22;
constexpr double kNumberGap = 3;  // between a member and its number

struct Layout {
  const DrawableFrame& frame;
  std::vector<PicturePoint> nodeAt;  // by the frame's node slots
};

PicturePoint At(const Layout& layout, int node) {
  return layout.nodeAt[static_cast<std::size_t>(layout.frame.SlotOfNode(node))];
}

// The side of the foundation band of a Winkler member: below it, or to its
// left when it stands upright.
Vec UnderSide(PicturePoint first, PicturePoint second) {
  Vec side = QuarterTurn(Unit(second - first));
  if (side.y < 0 || (side.y == 0 && side.x > 0)) side = side * -1;
  return side;
}

Shapes FoundationBand(PicturePoint first, PicturePoint second) {
  const Vec under = UnderSide(first, second);
  Shapes shapes{PathShape{{first + under * 3, second + under * 3, second + under * 13, first + under * 13}, true,
                          kFoundationFill, {kFoundationColour, 1, ""}}};
  const double length = Length(second - first);
  const int ticks = std::max(1, static_cast<int>(length / 9));
  for (int i = 1; i < ticks; ++i) {
    const PicturePoint at = first + (second - first) * (static_cast<double>(i) / ticks);
    shapes.push_back(LineShape{at + under * 3, at + under * 13, {kFoundationColour, 1, ""}});
  }
  return shapes;
}

// The foundation bands first, so that the members stand on them.
void Members(const Layout& layout, const ShapeSink& sink) {
  for (const DrawableMember& member : layout.frame.members) {
    if (member.winkler) Emit(sink, FoundationBand(At(layout, member.firstNode), At(layout, member.secondNode)));
  }
  for (const DrawableMember& member : layout.frame.members) {
    sink(LineShape{At(layout, member.firstNode), At(layout, member.secondNode), {kMemberColour, kMemberWidth, ""}});
  }
}

// A crossbeam: a dashed line just under its nodes (loads press from above),
// from left to right, and its name at one of its ends.
void Crossbeams(const Layout& layout, const ShapeSink& sink, std::deque<Label>* labels) {
  for (const DrawableCrossbeam& crossbeam : layout.frame.crossbeams) {
    std::vector<PicturePoint> points;
    for (const int node : crossbeam.nodes) points.push_back(At(layout, node) + Vec{0, 8});
    std::sort(points.begin(), points.end(),
              [](PicturePoint a, PicturePoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() == 1) points = {points[0] - Vec{18, 0}, points[0] + Vec{18, 0}};
    sink(PathShape{points, false, kNoFill, {kCrossbeamColour, 1.5, "6 4"}});
    if (labels == nullptr) continue;
    const PicturePoint left = points.front();
    const PicturePoint right = points.back();
    Label label;
    label.text = {{}, "tr. " + std::to_string(crossbeam.number), kMemberNumberSize, kCrossbeamColour,
                  TextAnchor::middle, false, false};
    label.places = {{left - Vec{4, 0}, {-1, 0}}, {right + Vec{4, 0}, {1, 0}}, {left + Vec{0, 4}, {1, 1}},
                    {right + Vec{0, 4}, {-1, 1}}};
    label.subject = left;
    labels->push_back(std::move(label));
  }
}

bool HoldsAny(const Layout& layout, std::size_t slot) { return layout.frame.nodes[slot].restraint.holdsAny(); }

// The directions in which each supported node's members leave it (by node
// slot; none for a free node, which has no symbol to keep clear of them).
std::vector<std::vector<Vec>> MemberDirections(const Layout& layout) {
  std::vector<std::vector<Vec>> directions(layout.nodeAt.size());
  for (const DrawableMember& member : layout.frame.members) {
    const auto first = static_cast<std::size_t>(layout.frame.SlotOfNode(member.firstNode));
    const auto second = static_cast<std::size_t>(layout.frame.SlotOfNode(member.secondNode));
    if (!HoldsAny(layout, first) && !HoldsAny(layout, second)) continue;
    const Vec along = Unit(layout.nodeAt[second] - layout.nodeAt[first]);
    if (HoldsAny(layout, first)) directions[first].push_back(along);
    if (HoldsAny(layout, second)) directions[second].push_back(along * -1);
  }
  return directions;
}

void Supports(const Layout& layout, const ShapeSink& sink) {
  const std::vector<std::vector<Vec>> directions = MemberDirections(layout);
  for (std::size_t i = 0; i < layout.frame.nodes.size(); ++i) {
    if (!HoldsAny(layout, i)) continue;
    Emit(sink, RestraintSymbols(layout.nodeAt[i], layout.frame.nodes[i].restraint, SidesAwayFrom(directions[i])));
  }
}

void NodeDots(const Layout& layout, const ShapeSink& sink) {
  for (const PicturePoint point : layout.nodeAt) {
    sink(CircleShape{point, kNodeDotRadius, kNodeDotColour, {kNodeDotColour, 0, ""}});
  }
}

Label NodeNumber(const Layout& layout, std::size_t slot) {
  Label label;
  label.text = {{}, std::to_string(layout.frame.nodes[slot].number), kLabelSize, kNodeNumberColour,
                TextAnchor::middle, true, false};
  label.around = Label::Around{layout.nodeAt[slot], kNodeDotRadius + 2};
  label.subject = layout.nodeAt[slot];
  label.subjectRadius = kNodeDotRadius + 1;
  return label;
}

// The number under the member (or right of it), where loads seldom stand.
Label MemberNumber(const Layout& layout, const DrawableMember& member) {
  const PicturePoint first = At(layout, member.firstNode);
  const PicturePoint second = At(layout, member.secondNode);
  Vec side = UnderSide(first, second);
  if (side.y == 0) side = side * -1;
  Label label;
  label.text = {{}, std::to_string(member.number), kMemberNumberSize, kMemberNumberColour, TextAnchor::middle, false,
                true};
  label.beside = Label::Beside{first, second, side, kNumberGap + kMemberWidth / 2};
  label.subject = Midpoint(first, second);
  label.subjectRadius = 2;
  return label;
}

double LongestForceArrow(const Bounds& nodes) {
  return std::clamp(kForceArrowShare * std::max(nodes.width(), nodes.height()), kShortestLongestArrow,
                    kLongestLongestArrow);
}

// The room each member needs: never shorter than kShortestMemberPixels; a
// member that runs across the page as long as the widest load label on it
// and the node numbers at its ends; one that runs up the page from a loaded
// member as high as that member's row of load arrows and its label.
std::vector<MemberRoom> RoomsOf(const DrawableFrame& frame) {
  constexpr double kRoomForNodeNumbers = 40;
  constexpr double kRoomAboveALoadedMember = kShortestMemberPixels + kLongestLoadArrow + 2 * kLabelSize;
  const auto endsOf = [&frame](const DrawableMember& member) {
    return std::pair{frame.FindNode(member.firstNode)->position, frame.FindNode(member.secondNode)->position};
  };
  const auto acrossThePage = [](Point a, Point b) { return std::fabs(b.x - a.x) >= 0.7 * std::hypot(b.x - a.x, b.y - a.y); };
  std::vector<double> widest(frame.members.size(), 0);
  std::vector<bool> underALoad(frame.nodeSlot.size(), false);  // by node number
  for (const DrawableMemberLoad& load : frame.memberLoads) {
    const auto slot = static_cast<std::size_t>(frame.memberSlot[static_cast<std::size_t>(load.member)]);
    const DrawableMember& member = frame.members[slot];
    if (const auto [a, b] = endsOf(member); acrossThePage(a, b)) {
      underALoad[static_cast<std::size_t>(member.firstNode)] = true;
      underALoad[static_cast<std::size_t>(member.secondNode)] = true;
    }
    for (const auto& [name, value] : {std::pair{"px", load.px}, {"py", load.py}}) {
      if (value == 0) continue;
      widest[slot] = std::max(widest[slot], TextWidth(LoadValueText(name, static_cast<float>(value), "kN/m").size(), kLabelSize));
    }
  }
  std::vector<MemberRoom> rooms;
  for (std::size_t i = 0; i < frame.members.size(); ++i) {
    const DrawableMember& member = frame.members[i];
    const auto [a, b] = endsOf(member);
    const double metres = std::hypot(b.x - a.x, b.y - a.y);
    const int lower = a.y <= b.y ? member.firstNode : member.secondNode;
    double pixels = kShortestMemberPixels;
    if (acrossThePage(a, b)) {
      pixels = std::max(pixels, widest[i] + kRoomForNodeNumbers);
    } else if (underALoad[static_cast<std::size_t>(lower)]) {
      pixels = kRoomAboveALoadedMember;
    }
    rooms.push_back({metres, pixels});
  }
  return rooms;
}

std::vector<LegendEntry> EntriesUsed(const DrawableFrame& frame) {
  std::vector<LegendEntry> entries;
  const auto use = [&entries](LegendEntry entry) {
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
  };
  if (!frame.nodes.empty()) use(LegendEntry::node);
  for (const DrawableMember& member : frame.members) use(member.winkler ? LegendEntry::winkler : LegendEntry::beam);
  if (!frame.crossbeams.empty()) use(LegendEntry::crossbeam);
  for (const DrawableNode& node : frame.nodes) {
    const RestraintParts parts = PartsOfRestraint(node.restraint);
    switch (parts.support) {
      case SupportKind::clamp: use(LegendEntry::clamp); break;
      case SupportKind::pin: use(LegendEntry::pin); break;
      case SupportKind::rollerX:
      case SupportKind::rollerY: use(LegendEntry::roller); break;
      case SupportKind::slidingClampX:
      case SupportKind::slidingClampY: use(LegendEntry::slidingClamp); break;
      case SupportKind::rotationOnly: use(LegendEntry::rotationOnly); break;
      case SupportKind::none: break;
    }
    if (parts.springX || parts.springY) use(LegendEntry::spring);
    if (parts.coil) use(LegendEntry::coil);
  }
  for (const DrawableNodalLoad& load : frame.nodalLoads) {
    if (load.fx != 0 || load.fy != 0) use(LegendEntry::force);
    if (load.mz != 0) use(LegendEntry::moment);
  }
  for (const DrawableMemberLoad& load : frame.memberLoads) {
    if (load.px != 0 || load.py != 0) use(LegendEntry::distributed);
  }
  use(LegendEntry::axes);
  return entries;
}

Shapes TitlePanel(const std::string& heading, const std::string& subtitle) {
  return {TextShape{{0, 0}, heading, kTitleSize, kTextColour, TextAnchor::middle, true, false},
          TextShape{{0, 22}, subtitle, kSubtitleSize, kSubtitleColour, TextAnchor::middle, false, false}};
}

template <class Labels>
void PlaceAll(LabelPlacer& placer, const Labels& labels, const ShapeSink& out) {
  for (const Label& label : labels) placer.Place(label, out);
}

std::vector<double> Coordinates(const std::vector<PicturePoint>& points, double PicturePoint::*axis) {
  std::vector<double> values;
  values.reserve(points.size());
  for (const PicturePoint& point : points) values.push_back(point.*axis);
  return values;
}

// The dimension lines round what is drawn so far and the scale bar under
// them, their texts placed as every other label.
Shapes Dimensions(const Layout& layout, double pixelsPerMetre, Obstacles& obstacles, LabelPlacer& placer,
                  const Bounds& drawn) {
  const double chainY = drawn.maxY + kDimensionGap;
  DimensionDrawing below = HorizontalChain(Coordinates(layout.nodeAt, &PicturePoint::x), chainY, pixelsPerMetre);
  const DimensionDrawing beside =
      VerticalChain(Coordinates(layout.nodeAt, &PicturePoint::y), drawn.minX - kDimensionGap, pixelsPerMetre);
  const double barY = (below.shapes.empty() ? drawn.maxY : chainY) + kScaleBarGap;
  const DimensionDrawing bar = ScaleBar({drawn.minX + 40, barY}, pixelsPerMetre);
  Shapes shapes = std::move(below.shapes);
  std::vector<Label> labels = std::move(below.labels);
  for (const DimensionDrawing* part : {&beside, &bar}) {
    Append(shapes, part->shapes);
    labels.insert(labels.end(), part->labels.begin(), part->labels.end());
  }
  obstacles.Add(shapes);
  PlaceAll(placer, labels, AppendTo(shapes));
  return shapes;
}

std::vector<PictureNote> NotesOf(const std::vector<PictureNote>& findings, const DrawableFrame& frame, int leftOut) {
  std::vector<PictureNote> notes = findings;
  for (const std::string& note : frame.notes) notes.push_back({Cp437(note), false});
  if (leftOut > 0) {
    notes.push_back({Cp437(std::to_string(leftOut) +
                           (leftOut == 1 ? " etichetta non trova posto libero e non è disegnata"
                                         : " etichette non trovano posto libero e non sono disegnate")),
                     false});
  }
  return notes;
}

// What the frame panel draws, kept to draw it again: its shapes are made
// anew each time the page is written, its placed texts are held.
struct FrameDrawing {
  DrawableFrame frame;
  std::vector<PicturePoint> nodeAt;  // by the frame's node slots
  double longestArrow = 0;
  // The texts, their leader lines, the dimensions and the scale bar: a
  // deque, which grows without a second copy of what it holds.
  std::deque<Shape> placed;
  Layout layout() const { return {frame, nodeAt}; }
};

// The labels that come with the shapes.
struct ShapeLabels {
  std::deque<Label> crossbeams;
  std::deque<Label> loads;
};

// The shapes of the frame but for the placed texts, in drawing order; the
// labels of crossbeams and loads go to `labels` unless it is null.
void DrawShapes(const FrameDrawing& drawing, const ShapeSink& sink, ShapeLabels* labels) {
  const Layout layout = drawing.layout();
  Crossbeams(layout, sink, labels != nullptr ? &labels->crossbeams : nullptr);
  Members(layout, sink);
  Supports(layout, sink);
  DrawLoads(drawing.frame, drawing.nodeAt, drawing.longestArrow, sink, labels != nullptr ? &labels->loads : nullptr);
  NodeDots(layout, sink);
}

// Places every label of the frame clear of `obstacles`: node numbers first,
// then the loads' values, the member numbers and the crossbeams' names; each
// made as it is placed.
void PlaceLabels(FrameDrawing& drawing, ShapeLabels& labels, LabelPlacer& placer) {
  const Layout layout = drawing.layout();
  const ShapeSink placed = AppendTo(drawing.placed);
  for (std::size_t slot = 0; slot < drawing.frame.nodes.size(); ++slot) placer.Place(NodeNumber(layout, slot), placed);
  for (; !labels.loads.empty(); labels.loads.pop_front()) placer.Place(labels.loads.front(), placed);
  for (const DrawableMember& member : drawing.frame.members) placer.Place(MemberNumber(layout, member), placed);
  PlaceAll(placer, labels.crossbeams, placed);
}

}  // namespace

FramePicture DrawFrame(const NumericFrame& numeric, int loadCase, const std::string& heading,
                       const std::string& subtitle, const std::vector<PictureNote>& findings,
                       const std::vector<LegendEntry>& drawnOver) {
  return DrawFrame(ResolveFrame(numeric, loadCase), heading, subtitle, findings, drawnOver);
}

FramePicture DrawFrame(DrawableFrame resolved, const std::string& heading, const std::string& subtitle,
                       const std::vector<PictureNote>& findings, const std::vector<LegendEntry>& drawnOver) {
  auto drawing = std::make_shared<FrameDrawing>();
  drawing->frame = std::move(resolved);
  const DrawableFrame& frame = drawing->frame;
  std::vector<Point> positions;
  positions.reserve(frame.nodes.size());
  for (const DrawableNode& node : frame.nodes) positions.push_back(node.position);
  const PictureMapping mapping(ExtentOf(positions), ChooseScale(ExtentOf(positions), RoomsOf(frame)));
  drawing->nodeAt.reserve(positions.size());
  for (const Point& position : positions) drawing->nodeAt.push_back(mapping.ToPicture(position));
  positions = {};
  Bounds nodes;
  for (const PicturePoint point : drawing->nodeAt) nodes.Include(point);
  drawing->longestArrow = LongestForceArrow(nodes);

  int leftOut = 0;
  Bounds panel;
  {
    // Everything drawn so far is an obstacle for the labels.
    Obstacles obstacles;
    ShapeLabels labels;
    DrawShapes(*drawing, [&](const Shape& shape) {
      obstacles.Add(shape);
      panel.Include(BoundsOf(shape));
    }, &labels);
    LabelPlacer placer(obstacles);
    PlaceLabels(*drawing, labels, placer);
    for (const Shape& shape : drawing->placed) panel.Include(BoundsOf(shape));
    if (!drawing->nodeAt.empty()) {
      for (Shape& shape : Dimensions(drawing->layout(), mapping.pixelsPerMetre(), obstacles, placer, panel)) {
        panel.Include(BoundsOf(shape));
        drawing->placed.push_back(std::move(shape));
      }
    }
    leftOut = placer.leftOut();
  }

  FramePicture picture;
  picture.title = heading;
  picture.pixelsPerMetre = mapping.pixelsPerMetre();
  picture.labelsLeftOut = leftOut;
  const double legendWidth = std::max(panel.width(), 660.0);
  picture.page.AddPanel(TitlePanel(heading, subtitle), 0, true);
  picture.page.AddPanel(
      [drawing](const ShapeSink& sink) {
        DrawShapes(*drawing, sink, nullptr);
        for (const Shape& shape : drawing->placed) sink(shape);
      },
      panel, kPanelGap);
  std::vector<LegendEntry> entries = EntriesUsed(frame);
  entries.insert(entries.end(), drawnOver.begin(), drawnOver.end());
  picture.page.AddPanel(LegendShapes(entries, legendWidth), kPanelGap);
  picture.page.AddPanel(NoteShapes(NotesOf(findings, frame, leftOut)), kPanelGap);
  picture.page.Finish();
  const Vec step = picture.page.StepOf(1);
  picture.framePanel = {panel.minX + step.x, panel.minY + step.y, panel.maxX + step.x, panel.maxY + step.y, panel.empty};
  for (std::size_t i = 0; i < frame.nodes.size(); ++i) {
    picture.nodeDots.push_back({frame.nodes[i].number, drawing->nodeAt[i] + step});
  }
  return picture;
}

void WriteFramePicture(const FramePicture& picture, const SvgOutput& output) { picture.page.Write(picture.title, output); }

std::string FramePictureSvg(const FramePicture& picture) {
  // Measured first, so that the text is made once at its size and never
  // copied as it grows.
  std::size_t size = 0;
  WriteFramePicture(picture, [&size](std::string_view piece) { size += piece.size(); });
  std::string document;
  document.reserve(size);
  WriteFramePicture(picture, [&document](std::string_view piece) { document += piece; });
  return document;
}
