#include "draw/frame_picture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "draw/drawable_frame.h"
#include "draw/drawing_style.h"
#include "draw/loads.h"
#include "draw/picture_geometry.h"
#include "draw/supports.h"
#include "draw/svg_writer.h"

namespace {

// The page: the drawing area in the middle, a margin round it wide enough for
// the supports, the longest load arrows and their labels.
constexpr double kPictureWidth = 900;
constexpr double kMargin = 110;
constexpr double kTitleHeight = 58;
constexpr double kAreaWidth = kPictureWidth - 2 * kMargin;
constexpr double kAreaMinHeight = 120;
constexpr double kAreaMaxHeight = 560;
constexpr double kLegendSide = 20;
constexpr double kPageEdge = 10;  // nothing of the frame comes nearer the page's edge
// The longest force arrow: a fixed share of the frame's size on the picture,
// kept within bounds for a frame of one node or of one line.
constexpr double kForceArrowShare = 0.12;
constexpr double kShortestLongestArrow = 40;
constexpr double kLongestLongestArrow = 80;

struct Layout {
  const DrawableFrame& frame;
  std::vector<PicturePoint> nodeAt;  // by the frame's node slots
};

PicturePoint PictureOfNode(const Layout& layout, int number) {
  return layout.nodeAt[static_cast<std::size_t>(layout.frame.nodeSlot[static_cast<std::size_t>(number)])];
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
                          kFoundationFill, {kFoundationColour, 1, {}}}};
  const double length = Length(second - first);
  const int ticks = std::max(1, static_cast<int>(length / 9));
  for (int i = 1; i < ticks; ++i) {
    const PicturePoint at = first + (second - first) * (static_cast<double>(i) / ticks);
    shapes.push_back(LineShape{at + under * 3, at + under * 13, {kFoundationColour, 1, {}}});
  }
  return shapes;
}

// The number under the member (or right of it), where loads seldom stand;
// beyond the foundation band of a Winkler member.
Shapes MemberNumber(int number, PicturePoint first, PicturePoint second, bool winkler) {
  Vec side = UnderSide(first, second);
  if (side.y == 0) side = side * -1;
  const std::string text = std::to_string(number);
  const double halfWidth = 3.5 * static_cast<double>(text.size()) + 3;
  const PicturePoint centre = Midpoint(first, second) + side * (winkler ? 24 : 13);
  return {PathShape{{centre + Vec{-halfWidth, -7.5}, centre + Vec{halfWidth, -7.5}, centre + Vec{halfWidth, 7.5},
                     centre + Vec{-halfWidth, 7.5}},
                    true, "#ffffff", {kMemberNumberColour, 1, {}}},
          TextShape{centre + Vec{0, 3.8}, text, 10.5, kMemberNumberColour, TextAnchor::middle, false, true}};
}

Shapes Members(const Layout& layout) {
  Shapes bands;
  Shapes lines;
  for (const DrawableMember& member : layout.frame.members) {
    const PicturePoint first = PictureOfNode(layout, member.firstNode);
    const PicturePoint second = PictureOfNode(layout, member.secondNode);
    if (member.winkler) Append(bands, FoundationBand(first, second));
    lines.push_back(LineShape{first, second, {kMemberColour, kMemberWidth, {}}});
  }
  Append(bands, lines);
  return bands;
}

Shapes MemberNumbers(const Layout& layout) {
  Shapes shapes;
  for (const DrawableMember& member : layout.frame.members) {
    Append(shapes, MemberNumber(member.number, PictureOfNode(layout, member.firstNode),
                                PictureOfNode(layout, member.secondNode), member.winkler));
  }
  return shapes;
}

// A crossbeam: a dashed line just under its nodes (loads press from above),
// from left to right.
Shapes Crossbeams(const Layout& layout) {
  Shapes shapes;
  const Stroke dashed{kCrossbeamColour, 1.5, "6 4"};
  for (const DrawableCrossbeam& crossbeam : layout.frame.crossbeams) {
    std::vector<PicturePoint> points;
    for (const int node : crossbeam.nodes) points.push_back(PictureOfNode(layout, node) + Vec{0, 8});
    std::sort(points.begin(), points.end(), [](PicturePoint a, PicturePoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() == 1) points = {points[0] - Vec{18, 0}, points[0] + Vec{18, 0}};
    shapes.push_back(PathShape{points, false, "none", dashed});
    shapes.push_back(TextShape{points.front() + Vec{-5, 4}, "tr. " + std::to_string(crossbeam.number), 11,
                               kCrossbeamColour, TextAnchor::end, false, false});
  }
  return shapes;
}

// The ground's sides of a node's supports: away from its members.
struct SupportSides {
  Vec x{-1, 0};
  Vec y{0, 1};
};

std::vector<SupportSides> SidesOfNodes(const Layout& layout) {
  std::vector<Vec> pull(layout.nodeAt.size());
  for (const DrawableMember& member : layout.frame.members) {
    const auto first = static_cast<std::size_t>(layout.frame.nodeSlot[static_cast<std::size_t>(member.firstNode)]);
    const auto second = static_cast<std::size_t>(layout.frame.nodeSlot[static_cast<std::size_t>(member.secondNode)]);
    if (first == second) continue;
    const Vec along = Unit(layout.nodeAt[second] - layout.nodeAt[first]);
    pull[first] = pull[first] + along;
    pull[second] = pull[second] + along * -1;
  }
  std::vector<SupportSides> sides(pull.size());
  for (std::size_t i = 0; i < pull.size(); ++i) {
    if (pull[i].x < -1e-9) sides[i].x = {1, 0};
    // Hung from above only when its members run (nearly) straight down.
    if (pull[i].y > 1e-9 && std::fabs(pull[i].x) < 0.5 * pull[i].y) sides[i].y = {0, -1};
  }
  return sides;
}

Shapes Supports(const Layout& layout) {
  Shapes shapes;
  const std::vector<SupportSides> sides = SidesOfNodes(layout);
  for (std::size_t i = 0; i < layout.frame.nodes.size(); ++i) {
    Append(shapes, RestraintSymbols(layout.nodeAt[i], layout.frame.nodes[i].restraint, sides[i].x, sides[i].y));
  }
  return shapes;
}

double LongestForceArrow(const std::vector<PicturePoint>& nodeAt) {
  if (nodeAt.empty()) return kShortestLongestArrow;
  double minX = nodeAt[0].x, maxX = minX, minY = nodeAt[0].y, maxY = minY;
  for (const PicturePoint point : nodeAt) {
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
  }
  const double size = std::max(maxX - minX, maxY - minY);
  return std::clamp(kForceArrowShare * size, kShortestLongestArrow, kLongestLongestArrow);
}

Shapes Loads(const Layout& layout) {
  Shapes shapes;
  const DrawableFrame& frame = layout.frame;
  std::map<int, MemberLoadRows> rowsOnMember;
  for (const DrawableMemberLoad& load : frame.memberLoads) {
    const DrawableMember& member = *frame.FindMember(load.member);
    Append(shapes, MemberLoadShapes(load, PictureOfNode(layout, member.firstNode), PictureOfNode(layout, member.secondNode),
                                    rowsOnMember[load.member]));
  }
  const double largest = LargestForce(frame.nodalLoads);
  const double longest = LongestForceArrow(layout.nodeAt);
  for (const DrawableNodalLoad& load : frame.nodalLoads) {
    Append(shapes, NodalLoadShapes(load, PictureOfNode(layout, load.node), largest, longest));
  }
  return shapes;
}

Shapes NodeNumbers(const Layout& layout) {
  Shapes shapes;
  for (std::size_t i = 0; i < layout.frame.nodes.size(); ++i) {
    shapes.push_back(TextShape{layout.nodeAt[i] + Vec{6, -7}, std::to_string(layout.frame.nodes[i].number), kLabelSize,
                               kNodeNumberColour, TextAnchor::start, true, false});
  }
  return shapes;
}

Shapes NodeDots(const Layout& layout) {
  Shapes shapes;
  for (const PicturePoint point : layout.nodeAt) {
    shapes.push_back(CircleShape{point, kNodeDotRadius, kNodeDotColour, {kNodeDotColour, 0, {}}});
  }
  return shapes;
}

Shapes Title(const std::string& heading, const std::string& subtitle, double width) {
  // A long heading is set smaller so that it stays on the page.
  const double size = std::clamp((width - 40) / (0.62 * static_cast<double>(std::max<std::size_t>(heading.size(), 1))), 8.0, 18.0);
  return {TextShape{{width / 2, 28}, heading, size, kTextColour, TextAnchor::middle, true, false},
          TextShape{{width / 2, 48}, subtitle, 12, "#555555", TextAnchor::middle, false, false}};
}

}  // namespace

FramePicture DrawFrame(const FrameModel& model, int loadCase, const std::string& subtitle,
                       const std::vector<PictureNote>& findings) {
  const DrawableFrame frame = ResolveFrame(model, loadCase);
  std::vector<FramePoint> positions;
  for (const DrawableNode& node : frame.nodes) positions.push_back(node.position);
  const PicturePoint areaOrigin{kMargin, kTitleHeight + kMargin};
  const PictureMapping mapping = PictureMapping::Fit(positions, areaOrigin, kAreaWidth, kAreaMinHeight, kAreaMaxHeight);
  Layout layout{frame, {}};
  for (const FramePoint& position : positions) layout.nodeAt.push_back(mapping.ToPicture(position));

  Shapes drawing = Crossbeams(layout);
  Append(drawing, Members(layout));
  Append(drawing, Supports(layout));
  Append(drawing, Loads(layout));
  Append(drawing, MemberNumbers(layout));
  Append(drawing, NodeNumbers(layout));
  Append(drawing, NodeDots(layout));  // last, so that nothing hides a node

  // The margin holds what stands round the frame; should anything reach
  // further (long labels), the page grows so that it stays inside.
  const Bounds reach = BoundsOf(drawing);
  const Vec shift{std::max(0.0, kPageEdge - reach.minX), std::max(0.0, kTitleHeight - reach.minY)};
  Translate(drawing, shift);

  FramePicture picture;
  picture.title = model.heading;
  picture.width = std::max(kPictureWidth, reach.maxX + shift.x + kPageEdge);
  picture.areaTopLeft = areaOrigin + shift;
  picture.areaBottomRight = areaOrigin + shift + Vec{kAreaWidth, mapping.areaHeight()};
  picture.legendTop = std::max(picture.areaBottomRight.y + kMargin, reach.maxY + shift.y + kPageEdge);
  for (std::size_t i = 0; i < frame.nodes.size(); ++i) {
    picture.nodeDots.push_back({frame.nodes[i].number, layout.nodeAt[i] + shift});
  }

  std::vector<PictureNote> notes;
  for (const std::string& note : frame.notes) notes.push_back({note, true});
  notes.insert(notes.end(), findings.begin(), findings.end());

  picture.shapes = Title(model.heading, subtitle, picture.width);
  Append(picture.shapes, drawing);
  const double legendWidth = picture.width - 2 * kLegendSide;
  Append(picture.shapes, LegendShapes({kLegendSide, picture.legendTop}, legendWidth));
  const double notesTop = picture.legendTop + LegendHeight(legendWidth) + 10;
  Append(picture.shapes, NoteShapes({kLegendSide, notesTop}, notes));
  picture.height = notesTop + NotesHeight(notes) + 16;
  return picture;
}

std::string FramePictureSvg(const FramePicture& picture) {
  SvgWriter writer(picture.width, picture.height, picture.title);
  writer.Add(picture.shapes);
  return writer.Document();
}
