#pragma once
// The whole picture of a frame: title, members, nodes, crossbeams, supports,
// the loads of one load case, the legend and the list of what was not drawn.
#include <string>
#include <vector>

#include "draw/legend.h"
#include "draw/shapes.h"
#include "model/frame_model.h"

struct NodeDot {
  int number = 0;
  PicturePoint centre;
};

struct FramePicture {
  double width = 0;
  double height = 0;
  std::string title;  // the heading, code page 437
  Shapes shapes;
  // Where the geometry put each drawn node, and the area that holds the
  // frame (its symbols and loads stand in the margin round it).
  std::vector<NodeDot> nodeDots;
  PicturePoint areaTopLeft;
  PicturePoint areaBottomRight;
  double legendTop = 0;  // everything of the frame stands above this
};

// The picture of `model` with the loads of case `loadCase` (0: none; else 1
// to the model's load case count). `subtitle` (code page 437) stands under
// the title; `findings` (the frame check's unresolved references) are listed
// under the legend, after the drawing's own notes.
FramePicture DrawFrame(const FrameModel& model, int loadCase, const std::string& subtitle,
                       const std::vector<PictureNote>& findings);

// The picture as a self-contained SVG document.
std::string FramePictureSvg(const FramePicture& picture);
