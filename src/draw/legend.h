#pragma once
// The legend under the picture, of only what the picture uses, and the list
// of notes: what the check finds and what was not drawn.
#include <string>
#include <vector>

#include "draw/shapes.h"

// The kinds of things a legend entry explains.
enum class LegendEntry {
  node, beam, winkler, crossbeam, clamp, pin, roller, slidingClamp, rotationOnly, spring, coil, force, moment,
  distributed, reaction, soilPressure, axes,
};

// A line of the list under the legend (code page 437): an error in red, a
// warning in a darker colour.
struct PictureNote {
  std::string text;
  bool error = true;
};

// The legend of `entries` (in the legend's own order, each once), its top
// left corner at (0, 0), in columns within `width` pixels.
Shapes LegendShapes(const std::vector<LegendEntry>& entries, double width);

// The notes as lines of text from (0, 0) downward, under a heading; at most
// kShownNotes, then how many more there are.
inline constexpr std::size_t kShownNotes = 40;
Shapes NoteShapes(const std::vector<PictureNote>& notes);
