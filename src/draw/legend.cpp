#include "draw/legend.h"

#include <algorithm>

#include "console/cp437.h"
#include "draw/drawing_style.h"
#include "draw/symbols.h"

namespace {

constexpr double kColumnWidth = 286;
constexpr double kRowHeight = 46;
constexpr double kHeadingHeight = 24;
constexpr double kNoteHeight = 17;
constexpr double kLegendTextSize = 11;

// One entry: a sample drawn round a point, and its explanation (UTF-8).
struct LegendEntry {
  Shapes (*sample)(PicturePoint centre);
  const char* text;
};

Shapes NodeSample(PicturePoint centre) {
  return {LineShape{centre - Vec{18, 0}, centre + Vec{18, 0}, {kMemberColour, kMemberWidth, {}}},
          CircleShape{centre, kNodeDotRadius, kNodeDotColour, {kNodeDotColour, 0, {}}},
          TextShape{centre + Vec{6, -7}, "7", kLabelSize, kNodeNumberColour, TextAnchor::start, true, false}};
}

Shapes MemberSample(PicturePoint centre) {
  return {LineShape{centre - Vec{20, 0}, centre + Vec{20, 0}, {kMemberColour, kMemberWidth, {}}},
          PathShape{{centre + Vec{-7, -16}, centre + Vec{7, -16}, centre + Vec{7, -3}, centre + Vec{-7, -3}},
                    true, "#ffffff", {kMemberNumberColour, 1, {}}},
          TextShape{centre + Vec{0, -6}, "3", 10, kMemberNumberColour, TextAnchor::middle, false, true}};
}

Shapes WinklerSample(PicturePoint centre) {
  Shapes shapes{PathShape{{centre + Vec{-20, 3}, centre + Vec{20, 3}, centre + Vec{20, 12}, centre + Vec{-20, 12}},
                          true, kFoundationFill, {kFoundationColour, 1, {}}}};
  for (double x = -16; x <= 16; x += 8) {
    shapes.push_back(LineShape{centre + Vec{x, 3}, centre + Vec{x, 12}, {kFoundationColour, 1, {}}});
  }
  shapes.push_back(LineShape{centre - Vec{20, 0}, centre + Vec{20, 0}, {kMemberColour, kMemberWidth, {}}});
  return shapes;
}

Shapes CrossbeamSample(PicturePoint centre) {
  return {LineShape{centre - Vec{20, 0}, centre + Vec{20, 0}, {kCrossbeamColour, 1.5, "6 4"}}};
}

Vec Down() { return {0, 1}; }

Shapes ClampSample(PicturePoint centre) { return Clamp(centre - Vec{0, 8}, Down()); }
Shapes PinSample(PicturePoint centre) { return Pin(centre - Vec{0, 10}, Down()); }
Shapes RollerSample(PicturePoint centre) { return Roller(centre - Vec{0, 12}, Down()); }
Shapes SlidingClampSample(PicturePoint centre) { return SlidingClamp(centre - Vec{0, 6}, Down()); }
Shapes RotationOnlySample(PicturePoint centre) { return RotationOnlyRestraint(centre, Down()); }
Shapes SpringSample(PicturePoint centre) { return DisplacementSpring(centre - Vec{0, 18}, Down()); }
Shapes CoilSample(PicturePoint centre) { return RotationalSpring(centre - Vec{3, 3}, Unit({1, 1})); }
Shapes ForceSample(PicturePoint centre) { return ForceArrow(centre + Vec{20, 0}, {1, 0}, 40, kLoadColour); }
Shapes MomentSample(PicturePoint centre) { return MomentArrow(centre, 12, true, kLoadColour); }
Shapes DistributedSample(PicturePoint centre) {
  return DistributedLoadArrows(centre + Vec{-20, 10}, centre + Vec{20, 10}, Down(), kLoadColour);
}
Shapes AxesSample(PicturePoint centre) {
  const PicturePoint origin = centre + Vec{-14, 12};
  Shapes shapes = ForceArrow(origin + Vec{30, 0}, {1, 0}, 30, kTextColour);
  Append(shapes, ForceArrow(origin + Vec{0, -30}, {0, -1}, 30, kTextColour));
  shapes.push_back(TextShape{origin + Vec{33, 4}, "x", 10, kTextColour, TextAnchor::start, false, true});
  shapes.push_back(TextShape{origin + Vec{4, -26}, "y", 10, kTextColour, TextAnchor::start, false, true});
  return shapes;
}

constexpr LegendEntry kEntries[] = {
    {NodeSample, "nodo e suo numero"},
    {MemberSample, "asta De Saint Venant (T) e suo numero"},
    {WinklerSample, "asta su suolo elastico alla Winkler (W)"},
    {CrossbeamSample, "traverso rigido e suo numero"},
    {ClampSample, "incastro (111)"},
    {PinSample, "cerniera (110)"},
    {RollerSample, "carrello (010; 100 di fianco)"},
    {SlidingClampSample, "incastro scorrevole (011; 101 di fianco)"},
    {RotationOnlySample, "solo rotazione impedita (001)"},
    {SpringSample, "vincolo elastico C di spostamento"},
    {CoilSample, "vincolo elastico C di rotazione"},
    {ForceSample, "forza nodale Fx, Fy (kN)"},
    {MomentSample, "coppia nodale Mz (kN·m), + antioraria"},
    {DistributedSample, "carico ripartito px, py (kN/m) lungo x, y"},
    {AxesSample, "assi globali x e y del telaio"},
};

int Columns(double width) { return std::max(1, static_cast<int>(width / kColumnWidth)); }

}  // namespace

double LegendHeight(double width) {
  const int count = static_cast<int>(std::size(kEntries));
  const int rows = (count + Columns(width) - 1) / Columns(width);
  return kHeadingHeight + rows * kRowHeight;
}

Shapes LegendShapes(PicturePoint origin, double width) {
  Shapes shapes{TextShape{origin + Vec{0, 14}, "Legenda", 13, kTextColour, TextAnchor::start, true, false}};
  const int columns = Columns(width);
  for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i) {
    const PicturePoint cell = origin + Vec{(i % columns) * kColumnWidth, kHeadingHeight + (i / columns) * kRowHeight};
    Append(shapes, kEntries[i].sample(cell + Vec{28, 22}));
    shapes.push_back(TextShape{cell + Vec{60, 26}, Cp437(kEntries[i].text), kLegendTextSize, kTextColour,
                               TextAnchor::start, false, false});
  }
  return shapes;
}

double NotesHeight(const std::vector<PictureNote>& notes) {
  return notes.empty() ? 0 : kHeadingHeight + kNoteHeight * static_cast<double>(notes.size());
}

Shapes NoteShapes(PicturePoint origin, const std::vector<PictureNote>& notes) {
  if (notes.empty()) return {};
  Shapes shapes{TextShape{origin + Vec{0, 14}, Cp437("Riferimenti non risolti e avvertenze del disegno"), 13,
                          kErrorColour, TextAnchor::start, true, false}};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    shapes.push_back(TextShape{origin + Vec{0, kHeadingHeight + kNoteHeight * (static_cast<double>(i) + 0.75)},
                               notes[i].text, 12, notes[i].error ? kErrorColour : kWarningColour,
                               TextAnchor::start, false, false});
  }
  return shapes;
}
