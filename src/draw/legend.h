#pragma once
// The small legend under the picture, and the list of what was not drawn.
#include <string>
#include <vector>

#include "draw/shapes.h"

// A line of the list under the legend (code page 437): an error in red, a
// warning in a darker colour.
struct PictureNote {
  std::string text;
  bool error = true;
};

// The legend's shapes, its top left corner at `origin`, `width` pixels wide.
Shapes LegendShapes(PicturePoint origin, double width);
double LegendHeight(double width);

// The notes as lines of text from `origin` downward, under a heading.
Shapes NoteShapes(PicturePoint origin, const std::vector<PictureNote>& notes);
double NotesHeight(const std::vector<PictureNote>& notes);
