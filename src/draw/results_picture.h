#pragma once
// The results of one load case as one picture: panels one under the other,
// the frame to one scale in all of them: (1) the frame with its loads, the
// reactions and the soil's pressure; (2) the deformed shape; (3) the bending
// moment on the side of the stretched fibre; (4) the shear; (5) the normal force.
#include <map>
#include <string>
#include <vector>

#include "draw/legend.h"
#include "draw/page.h"
#include "draw/shapes.h"
#include "solve/case_results.h"
#include "structure/frame_members.h"

struct ResultsPanel {
  std::string title;  // code page 437
  Bounds box;         // where it stands on the page
  std::map<int, PicturePoint> nodes;  // where the panel draws each node
};

struct ResultsPicture {
  std::string title;  // the heading, code page 437
  Page page;
  std::vector<ResultsPanel> panels;
  double width() const { return page.width(); }
  double height() const { return page.height(); }
  double exaggeration = 1;  // the deformed shape's factor
  double momentUnitsPerCentimetre = 0;  // 0: no moment anywhere
  double shearUnitsPerCentimetre = 0;
  double normalUnitsPerCentimetre = 0;
};

// The results of the frame of `members` in `results`; `heading` (code page
// 437) stands on top, `file` names the frame in the subtitle, `notes` (the
// check's warnings) are listed under the legend.
ResultsPicture DrawResults(const FrameMembers& members, const CaseResults& results, const std::string& heading,
                           const std::string& file, const std::vector<PictureNote>& notes = {});

// The picture as a self-contained SVG document, handed out in pieces.
void WriteResultsPicture(const ResultsPicture& picture, const SvgOutput& output);
// The same, whole, as one text.
std::string ResultsPictureSvg(const ResultsPicture& picture);
