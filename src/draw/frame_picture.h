#pragma once
// The whole picture of a frame: title, members, nodes, crossbeams, supports,
// the loads of one load case, the dimensions and the scale bar, the legend of
// what the picture uses and the notes (what the check finds, what was not
// drawn), as panels of one page.
#include <string>
#include <vector>

#include "draw/drawable_frame.h"
#include "draw/legend.h"
#include "draw/page.h"
#include "draw/shapes.h"
#include "structure/numeric_frame.h"

struct NodeDot {
  int number = 0;
  PicturePoint centre;
};

struct FramePicture {
  std::string title;  // the heading, code page 437
  Page page;
  // Where the geometry put each drawn node; the frame panel's box (its
  // drawing, dimensions and scale bar), above the legend.
  std::vector<NodeDot> nodeDots;
  Bounds framePanel;
  double pixelsPerMetre = 1;
  int labelsLeftOut = 0;  // labels that found no room (a note says so)
  double width() const { return page.width(); }
  double height() const { return page.height(); }
};

// The picture of `frame` with the loads of case `loadCase` (0: none; else 1
// to the frame's load case count). `heading` and `subtitle` (code page 437)
// stand on top; `findings` (the frame check's, in its words) are listed
// under the legend, before the drawing's own notes. `drawnOver` are the
// legend's entries for what the caller draws over the frame (the results).
FramePicture DrawFrame(const NumericFrame& frame, int loadCase, const std::string& heading, const std::string& subtitle,
                       const std::vector<PictureNote>& findings, const std::vector<LegendEntry>& drawnOver = {});
// The same of a frame resolved already (ResolveFrame), which the picture
// keeps: the numeric frame need not outlive it.
FramePicture DrawFrame(DrawableFrame frame, const std::string& heading, const std::string& subtitle,
                       const std::vector<PictureNote>& findings, const std::vector<LegendEntry>& drawnOver = {});

// The picture as a self-contained SVG document, handed out in pieces.
void WriteFramePicture(const FramePicture& picture, const SvgOutput& output);
// The same, whole, as one text.
std::string FramePictureSvg(const FramePicture& picture);
