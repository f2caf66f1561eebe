/*
 * Builds the two blocks of text and symbols that explain a picture, each as a list of shapes laid
 * out from its own (0, 0). A table pairs every legend entry with a function that draws a small
 * sample and with its wording; the legend walks that table, keeps the entries asked for and sets
 * them in a grid, row by row. Samples reuse the drawing's own symbols, colours and widths, so a
 * change of style there shows here too. The notes are a plain list of lines, cut at a fixed
 * number.
 */
#include "draw/legend.h"

#include <algorithm>

#include "console/cp437.h"
#include "draw/drawing_style.h"
#include "draw/results_style.h"
#include "draw/symbols.h"

namespace {

// The grid's cell. A sample is centred 28 pixels in and 24 down, half the row height, so one
// reaching 22 pixels to each side covers 6 to 50 and stays clear of the text at kTextStart.
constexpr double kColumnWidth = 330;
constexpr double kRowHeight = 48;
constexpr double kHeadingHeight = 24;
constexpr double kNoteHeight = 17;
constexpr double kTextStart = 62;

// One entry: a sample drawn round a point, and its explanation (UTF-8).
struct EntrySample {
  LegendEntry entry;
  // Draws round `centre`, the middle of the sample's space in its cell, not the cell's corner.
  Shapes (*sample)(PicturePoint centre);
  const char* text;
};

Shapes NodeSample(PicturePoint centre) {
  return {LineShape{centre - Vec{22, 0}, centre + Vec{10, 0}, {kMemberColour, kMemberWidth, ""}},
          CircleShape{centre, kNodeDotRadius, kNodeDotColour, {kNodeDotColour, 0, ""}},
          TextShape{centre + Vec{7, -8}, "7", kLabelSize, kNodeNumberColour, TextAnchor::start, true, false}};
}

Shapes MemberSample(PicturePoint centre) {
  return {LineShape{centre - Vec{22, 0}, centre + Vec{22, 0}, {kMemberColour, kMemberWidth, ""}},
          TextShape{centre + Vec{0, 14}, "3", kMemberNumberSize, kMemberNumberColour, TextAnchor::middle, false, true}};
}

Shapes WinklerSample(PicturePoint centre) {
  Shapes shapes{PathShape{{centre + Vec{-22, 3}, centre + Vec{22, 3}, centre + Vec{22, 13}, centre + Vec{-22, 13}},
                          true, kFoundationFill, {kFoundationColour, 1, ""}}};
  // Five strokes, at -16, -8, 0, 8 and 16, dividing the band between its top at 3 and its bottom
  // at 13.
  for (double x = -16; x <= 16; x += 8) {
    shapes.push_back(LineShape{centre + Vec{x, 3}, centre + Vec{x, 13}, {kFoundationColour, 1, ""}});
  }
  shapes.push_back(LineShape{centre - Vec{22, 0}, centre + Vec{22, 0}, {kMemberColour, kMemberWidth, ""}});
  return shapes;
}

Shapes CrossbeamSample(PicturePoint centre) {
  return {LineShape{centre - Vec{22, 0}, centre + Vec{22, 0}, {kCrossbeamColour, 1.5, "6 4"}}};
}

// The picture's y grows downward, so this points to the foot of the page.
Vec Down() { return {0, 1}; }

// The support samples hand over a point raised by an amount that differs with the symbol, to bring
// the symbol, not its attachment point, near the middle of the row.
Shapes ClampSample(PicturePoint centre) { return Clamp(centre - Vec{0, 8}, Down()); }
Shapes PinSample(PicturePoint centre) { return Pin(centre - Vec{0, 10}, Down()); }
Shapes RollerSample(PicturePoint centre) { return Roller(centre - Vec{0, 12}, Down()); }
Shapes SlidingClampSample(PicturePoint centre) { return SlidingClamp(centre - Vec{0, 6}, Down()); }
Shapes RotationOnlySample(PicturePoint centre) { return RotationOnlyRestraint(centre, Down()); }
Shapes SpringSample(PicturePoint centre) { return DisplacementSpring(centre - Vec{0, 20}, Down()); }
Shapes CoilSample(PicturePoint centre) { return RotationalSpring(centre - Vec{3, 3}, Unit({1, 1})); }
// ForceArrow takes the arrow's head, so the head goes 22 to the right and the 44 pixel shaft runs
// back to 22 on the left, the span of the member samples.
Shapes ForceSample(PicturePoint centre) { return ForceArrow(centre + Vec{22, 0}, {1, 0}, 44, kLoadColour); }
// `true` is the sense the nodal loads use for a positive Mz, which the entry's text calls
// anticlockwise; the two must agree.
Shapes MomentSample(PicturePoint centre) { return MomentArrow(centre, 13, true, kLoadColour); }
Shapes DistributedSample(PicturePoint centre) {
  return DistributedLoadArrows(centre + Vec{-22, 10}, centre + Vec{22, 10}, Down(), 20, kLoadColour);
}
Shapes ReactionSample(PicturePoint centre) {
  return ForceArrow(centre + Vec{0, -14}, {0, -1}, 30, kReactionColour);
}
Shapes SoilPressureSample(PicturePoint centre) {
  return {PathShape{{centre + Vec{-22, 0}, centre + Vec{22, 0}, centre + Vec{22, 10}, centre + Vec{0, 14},
                     centre + Vec{-22, 10}},
                    true, kSoilFill, {kSoilLine, 1, ""}}};
}
// Both arrows have their tails at `origin`: each head is put 30 pixels away, as far as the arrow
// is long. The y axis points up the page, hence its negative component.
Shapes AxesSample(PicturePoint centre) {
  const PicturePoint origin = centre + Vec{-16, 14};
  Shapes shapes = ForceArrow(origin + Vec{30, 0}, {1, 0}, 30, kTextColour);
  Append(shapes, ForceArrow(origin + Vec{0, -30}, {0, -1}, 30, kTextColour));
  shapes.push_back(TextShape{origin + Vec{34, 4}, "x", kLegendTextSize, kTextColour, TextAnchor::start, false, true});
  shapes.push_back(TextShape{origin + Vec{7, -24}, "y", kLegendTextSize, kTextColour, TextAnchor::start, false, true});
  return shapes;
}

// The order of the rows is the order of the legend. A new LegendEntry needs a row here: without
// one LegendShapes passes over it silently.
constexpr EntrySample kSamples[] = {
    {LegendEntry::node, NodeSample, "nodo e suo numero"},
    {LegendEntry::beam, MemberSample, "asta De Saint Venant (T) e suo numero"},
    {LegendEntry::winkler, WinklerSample, "asta su suolo elastico alla Winkler (W)"},
    {LegendEntry::crossbeam, CrossbeamSample, "traverso rigido e suo numero"},
    {LegendEntry::clamp, ClampSample, "incastro (111)"},
    {LegendEntry::pin, PinSample, "cerniera (110)"},
    {LegendEntry::roller, RollerSample, "carrello (010; 100 di fianco)"},
    {LegendEntry::slidingClamp, SlidingClampSample, "incastro scorrevole (011; 101 di fianco)"},
    {LegendEntry::rotationOnly, RotationOnlySample, "solo rotazione impedita (001)"},
    {LegendEntry::spring, SpringSample, "vincolo elastico C di spostamento"},
    {LegendEntry::coil, CoilSample, "vincolo elastico C di rotazione"},
    {LegendEntry::force, ForceSample, "forza nodale Fx, Fy (kN)"},
    {LegendEntry::moment, MomentSample, "coppia nodale Mz (kN·m), + antioraria"},
    {LegendEntry::distributed, DistributedSample, "carico ripartito px, py (kN/m)"},
    {LegendEntry::reaction, ReactionSample, "reazione vincolare Rx, Ry (kN), Mz (kN·m)"},
    {LegendEntry::soilPressure, SoilPressureSample, "pressione sul terreno p = ks · w (kN/m²)"},
    {LegendEntry::axes, AxesSample, "assi globali x e y del telaio"},
};

}  // namespace

// Looping over the table rather than over `entries` fixes the order and shows a repeated entry
// once. The heading is made even when `entries` is empty.
Shapes LegendShapes(const std::vector<LegendEntry>& entries, double width) {
  Shapes shapes{TextShape{{0, 14}, "Legenda", kHeadingTextSize, kTextColour, TextAnchor::start, true, false}};
  // At least one column, since a width under 330 would give 0 and the divisions below would fail;
  // 1000 pixels give 3.
  const int columns = std::max(1, static_cast<int>(width / kColumnWidth));
  int shown = 0;
  for (const EntrySample& sample : kSamples) {
    if (std::find(entries.begin(), entries.end(), sample.entry) == entries.end()) continue;
    // `shown` counts only the entries kept, so skipped ones leave no holes. The integer division
    // is meant: with 3 columns the fifth entry (shown = 4) falls in column 1 of row 1, at (330,
    // 72).
    const PicturePoint cell{(shown % columns) * kColumnWidth, kHeadingHeight + (shown / columns) * kRowHeight};
    Append(shapes, sample.sample(cell + Vec{28, 24}));
    shapes.push_back(TextShape{cell + Vec{kTextStart, 28}, Cp437(sample.text), kLegendTextSize, kTextColour,
                               TextAnchor::start, false, false});
    ++shown;
  }
  return shapes;
}

// Without notes there is no heading either, just an empty list.
Shapes NoteShapes(const std::vector<PictureNote>& notes) {
  if (notes.empty()) return {};
  Shapes shapes{TextShape{{0, 14}, Cp437("Note del controllo e del disegno"), kHeadingTextSize, kErrorColour,
                          TextAnchor::start, true, false}};
  const std::size_t shown = std::min(notes.size(), kShownNotes);
  const auto line = [&shapes](std::size_t i, std::string text, const char* colour) {
    // Text stands on its baseline, three quarters down its 17 pixel line: the first note is at 24
    // + 12.75 = 36.75. The text is not converted here, as notes arrive in code page 437 already.
    shapes.push_back(TextShape{{0, kHeadingHeight + kNoteHeight * (static_cast<double>(i) + 0.75)}, std::move(text),
                               kNoteTextSize, colour, TextAnchor::start, false, false});
  };
  for (std::size_t i = 0; i < shown; ++i) line(i, notes[i].text, notes[i].error ? kErrorColour : kWarningColour);
  // The closing line takes the place after the last note shown: of 45 notes, 40 are listed and
  // index 40 says that 5 more remain. A caller reserving height must allow for this extra line.
  if (notes.size() > shown) {
    line(shown, Cp437("... e altre " + std::to_string(notes.size() - shown) + " note: qdxedit --check"), kErrorColour);
  }
  return shapes;
}
