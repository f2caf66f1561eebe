#pragma once
// The shapes of the results' panels, each over the frame as one panel shows
// it: the reactions and the soil's pressure (over the loads' panel), the
// deformed shape, and the diagrams of M, V and N.
#include <map>
#include <string>
#include <vector>

#include "draw/label_placer.h"
#include "draw/member_results.h"
#include "draw/shapes.h"
#include "solve/case_results.h"
#include "structure/numeric_frame.h"

// Where one panel draws the frame: metres to pixels, y upward, at the scale
// of the whole picture.
class PanelMapping {
 public:
  PanelMapping(Point anchor, PicturePoint anchorOnPicture, double pixelsPerMetre)
      : anchor_(anchor), anchorOnPicture_(anchorOnPicture), pixelsPerMetre_(pixelsPerMetre) {}
  PicturePoint ToPicture(Point point) const {
    return {anchorOnPicture_.x + (point.x - anchor_.x) * pixelsPerMetre_,
            anchorOnPicture_.y - (point.y - anchor_.y) * pixelsPerMetre_};
  }
  double pixelsPerMetre() const { return pixelsPerMetre_; }

 private:
  Point anchor_;
  PicturePoint anchorOnPicture_;
  double pixelsPerMetre_;
};

// The frame a panel stands over: node positions (by number) and restraint codes.
struct PanelFrame {
  std::map<int, Point> nodes;
  std::map<int, RestraintCode> restraints;  // of the nodes that hold something
  std::vector<MemberResults> members;
};

// What a panel draws: its shapes, then its labels, to be placed clear of
// them (and of whatever else stands there).
struct PanelDrawing {
  Shapes shapes;
  std::vector<Label> labels;
};

// Reaction arrows at their nodes, of their own colour, each labelled with
// its value and unit, on the ground's side of the node, crossing nothing of
// `drawn` (when given) where they can.
PanelDrawing ReactionShapes(const PanelFrame& frame, const std::vector<Reaction>& reactions,
                            const PanelMapping& mapping, const Obstacles* drawn = nullptr);

// The soil's pressure under every member on a foundation: a band of its own
// beyond the foundation's, clear of `drawn` (when given), labelled at its largest.
PanelDrawing SoilPressureShapes(const PanelFrame& frame, const PanelMapping& mapping,
                                const Obstacles* drawn = nullptr);

// The frame drawn thin and grey with its supports: what a result stands over.
Shapes PlainFrame(const PanelFrame& frame, const PanelMapping& mapping);

// Every member bent along its own displacement times `factor`.
Shapes DeformedShapes(const PanelFrame& frame, const PanelMapping& mapping, double factor);

// What a diagram draws.
enum class Diagram { moment, shear, normal };

// The diagram of every member, `unitsPerCentimetre` to the centimetre; the
// moment on the side of the stretched fibre, shear and normal force positive
// on the side of +y', with + and − marked.
PanelDrawing DiagramShapes(const PanelFrame& frame, const PanelMapping& mapping, Diagram diagram,
                           double unitsPerCentimetre);

// The largest |value| of a diagram over all members.
double LargestOfDiagram(const std::vector<MemberResults>& members, Diagram diagram);
