#include "draw/loads.h"

#include <algorithm>
#include <cmath>

#include "console/cp437.h"
#include "draw/drawing_style.h"
#include "draw/labels.h"
#include "draw/symbols.h"

namespace {

// The arrows stop short of the node's dot, so that the dot stays visible.
constexpr double kGapAtNode = kNodeDotRadius + 3;
constexpr double kMomentRadius = 19;
// How far apart the rows of arrows of loads on the same member stand.
constexpr double kRowSpacing = kDistributedArrowLength + 18;

// Picture directions of the global axes (the picture's y runs downward).
Vec GlobalX(double value) { return {value > 0 ? 1.0 : -1.0, 0}; }
Vec GlobalY(double value) { return {0, value > 0 ? -1.0 : 1.0}; }

Shapes ForceComponent(PicturePoint node, Vec direction, double length, const std::string& text) {
  const PicturePoint head = node - direction * kGapAtNode;
  Shapes shapes = ForceArrow(head, direction, length, kLoadColour);
  if (direction.y == 0) {
    // Over the shaft, from its middle away from the node.
    const PicturePoint middle = head - direction * (length / 2);
    shapes.push_back(TextShape{middle - Vec{0, 5}, text, kLabelSize, kLoadColour,
                               direction.x < 0 ? TextAnchor::start : TextAnchor::end, false, false});
  } else {
    shapes.push_back(LabelBeyond(head - direction * length, direction * -1, text, kLoadColour));
  }
  return shapes;
}

// One component of a member load: the arrows' points on the member when the
// load crosses it, on a line beside it when it runs along the member.
int SideOf(Vec direction) {
  if (direction.x != 0) return direction.x > 0 ? 0 : 1;
  return direction.y < 0 ? 2 : 3;
}

Shapes MemberLoadComponent(PicturePoint first, PicturePoint second, Vec direction, MemberLoadRows& rows, const std::string& text) {
  const Vec along = Unit(second - first);
  const double crossing = std::fabs(along.x * direction.y - along.y * direction.x);
  const int row = rows.onSide[crossing < 0.3 ? 4 : SideOf(direction)]++;
  Vec shift = direction * (-kRowSpacing * row);
  if (crossing < 0.3) {
    // Beside the member, on its upper (or left) side.
    Vec side = QuarterTurn(along);
    if (side.y > 0 || (side.y == 0 && side.x > 0)) side = side * -1;
    shift = side * (10 + kRowSpacing * row);
  }
  const PicturePoint from = first + shift;
  const PicturePoint to = second + shift;
  Shapes shapes = DistributedLoadArrows(from, to, direction, kLoadColour);
  const PicturePoint tailMiddle = Midpoint(from, to) - direction * kDistributedArrowLength;
  Vec outward = direction * -1;
  if (crossing < 0.3) outward = Unit(shift);
  if (std::fabs(along.y) > std::fabs(along.x)) {
    // Along an upright row, so that the labels of rows side by side stay apart.
    shapes.push_back(UprightLabelBeside(tailMiddle, outward, text, kLoadColour));
  } else {
    shapes.push_back(LabelBeyond(tailMiddle, outward, text, kLoadColour));
  }
  return shapes;
}

}  // namespace

double ForceArrowLength(double size, double largest, double longest) {
  if (!(largest > 0)) return kShortestForceArrow;
  return std::max(kShortestForceArrow, longest * std::fabs(size) / largest);
}

double LargestForce(const std::vector<DrawableNodalLoad>& loads) {
  double largest = 0;
  for (const DrawableNodalLoad& load : loads) {
    largest = std::max({largest, std::fabs(load.fx), std::fabs(load.fy)});
  }
  return largest;
}

Shapes NodalLoadShapes(const DrawableNodalLoad& load, PicturePoint node, double largestForce, double longestArrow) {
  Shapes shapes;
  if (load.fx != 0) {
    Append(shapes, ForceComponent(node, GlobalX(load.fx), ForceArrowLength(load.fx, largestForce, longestArrow),
                                  LoadValueText("Fx", static_cast<float>(load.fx), "kN")));
  }
  if (load.fy != 0) {
    Append(shapes, ForceComponent(node, GlobalY(load.fy), ForceArrowLength(load.fy, largestForce, longestArrow),
                                  LoadValueText("Fy", static_cast<float>(load.fy), "kN")));
  }
  if (load.mz != 0) {
    Append(shapes, MomentArrow(node, kMomentRadius, load.mz > 0, kLoadColour));
    shapes.push_back(LabelBeyond(node + Vec{kMomentRadius * 0.75, -kMomentRadius * 0.75}, {1, -0.2},
                                 LoadValueText("Mz", static_cast<float>(load.mz), "kN·m"), kLoadColour));
  }
  return shapes;
}

Shapes MemberLoadShapes(const DrawableMemberLoad& load, PicturePoint first, PicturePoint second, MemberLoadRows& rows) {
  Shapes shapes;
  if (load.py != 0) {
    Append(shapes, MemberLoadComponent(first, second, GlobalY(load.py), rows,
                                       LoadValueText("py", static_cast<float>(load.py), "kN/m")));
  }
  if (load.px != 0) {
    Append(shapes, MemberLoadComponent(first, second, GlobalX(load.px), rows,
                                       LoadValueText("px", static_cast<float>(load.px), "kN/m")));
  }
  return shapes;
}
