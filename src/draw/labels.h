#pragma once
// Texts placed beside the shapes they belong to.
#include <string>

#include "draw/shapes.h"

// A label just beyond `point` on the side `outward` (a unit vector): to the
// right of it, to the left, above or below, whichever `outward` points to most.
TextShape LabelBeyond(PicturePoint point, Vec outward, const std::string& text, const std::string& colour,
                      double size = 12);

// A label along an upright line through `point`, on the side `outward`
// (left or right), read from the bottom up.
TextShape UprightLabelBeside(PicturePoint point, Vec outward, const std::string& text, const std::string& colour,
                             double size = 12);

// "name = value unit" for a load value (code page 437): the value in the
// program's number form, e.g. "Fy = -30 kN".
std::string LoadValueText(const std::string& name, float value, const std::string& unit);
