#include "draw/labels.h"

#include <cmath>

#include "console/cp437.h"
#include "check/rule_support.h"

TextShape LabelBeyond(PicturePoint point, Vec outward, const std::string& text, const std::string& colour, double size) {
  constexpr double kGap = 5;
  TextShape label{point + Unit(outward) * kGap, text, size, colour, TextAnchor::middle, false, false};
  if (std::fabs(outward.x) >= std::fabs(outward.y)) {
    label.anchor = outward.x >= 0 ? TextAnchor::start : TextAnchor::end;
    label.position.y += size * 0.35;  // the middle of the letters on the point's height
  } else if (outward.y > 0) {
    label.position.y += size * 0.8;  // below: the base line lower by the letters' height
  }
  return label;
}

TextShape UprightLabelBeside(PicturePoint point, Vec outward, const std::string& text, const std::string& colour,
                             double size) {
  constexpr double kGap = 5;
  // The letters stand on the left of their base line.
  const double baseLine = outward.x < 0 ? point.x - kGap : point.x + kGap + size * 0.8;
  return {{baseLine, point.y}, text, size, colour, TextAnchor::middle, false, false, true};
}

std::string LoadValueText(const std::string& name, float value, const std::string& unit) {
  return name + " = " + NumberWords(value) + " " + Cp437(unit);
}
