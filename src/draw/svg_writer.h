#pragma once
// The one place where a drawing becomes SVG text: it alone formats numbers and
// escapes texts, so that nothing a file holds can break the document.
#include <string>
#include <string_view>

#include "draw/shapes.h"

// A coordinate or length: at most 2 decimals, no trailing zeros, never "-0";
// a value that is not finite is written as 0.
std::string SvgNumber(double value);

// Code page 437 bytes as UTF-8 character data fit for an XML 1.0 document:
// markup characters as entities, and nothing that XML forbids.
std::string SvgText(std::string_view cp437);

class SvgWriter {
 public:
  // A picture of `width` by `height` pixels on a white ground; `title` (code
  // page 437) is the document's title.
  SvgWriter(double width, double height, std::string_view title);

  void Add(const Shape& shape);
  void Add(const Shapes& shapes);

  // The whole self-contained SVG 1.1 document.
  std::string Document() const;

 private:
  double width_;
  double height_;
  std::string title_;
  std::string body_;
};
