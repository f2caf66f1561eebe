#pragma once
// The results of one load case as one picture: panels one under the other,
// the frame to one scale in all of them: (1) the frame with its loads, the
// reactions and the soil's pressure; (2) the deformed shape; (3) the bending
// moment on the side of the stretched fibre; (4) the shear; (5) the normal force.
#include <map>
#include <string>
#include <vector>

#include "draw/shapes.h"
#include "model/frame_model.h"
#include "solve/case_results.h"
#include "structure/frame_members.h"

struct ResultsPanel {
  std::string title;  // code page 437
  double top = 0;     // the panel's band on the page
  double bottom = 0;
  std::map<int, PicturePoint> nodes;  // where the panel draws each node
};

struct ResultsPicture {
  double width = 0;
  double height = 0;
  std::string title;  // the heading, code page 437
  Shapes shapes;
  std::vector<ResultsPanel> panels;
  double exaggeration = 1;  // the deformed shape's factor
  double momentUnitsPerCentimetre = 0;  // 0: no moment anywhere
  double shearUnitsPerCentimetre = 0;
  double normalUnitsPerCentimetre = 0;
};

// `model` is the frame whose analysis gave `results` (through `members`);
// `file` names it in the subtitle.
ResultsPicture DrawResults(const FrameModel& model, const FrameMembers& members, const CaseResults& results,
                           const std::string& file);

// The picture as a self-contained SVG document.
std::string ResultsPictureSvg(const ResultsPicture& picture);
