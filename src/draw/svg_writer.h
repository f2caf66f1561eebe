#pragma once
// The one place where a drawing becomes SVG text: it alone formats numbers and
// escapes texts, so that nothing a file holds can break the document. The
// document is written as the shapes come, in pieces handed to an output, so
// that no whole copy of it is ever held here.
#include <functional>
#include <string>
#include <string_view>

#include "draw/shapes.h"

// A coordinate or length: at most 2 decimals, no trailing zeros, never "-0";
// a value that is not finite is written as 0.
std::string SvgNumber(double value);

// Code page 437 bytes as UTF-8 character data fit for an XML 1.0 document:
// markup characters as entities, and nothing that XML forbids.
std::string SvgText(std::string_view cp437);

// Where the pieces of a document go, in order.
using SvgOutput = std::function<void(std::string_view piece)>;

class SvgWriter {
 public:
  // Starts a picture of `width` by `height` pixels on a white ground; `title`
  // (code page 437) is the document's title.
  SvgWriter(SvgOutput output, double width, double height, std::string_view title);
  SvgWriter(const SvgWriter&) = delete;
  SvgWriter& operator=(const SvgWriter&) = delete;

  void Add(const Shape& shape);
  void Add(const Shapes& shapes);

  // Closes the self-contained SVG 1.1 document and hands out what is left.
  void End();

 private:
  void Hand(bool always);

  SvgOutput output_;
  std::string pending_;  // at most a small piece of the document
};

// The whole document of `shapes` on a page of `width` by `height`, as text.
std::string SvgDocument(double width, double height, std::string_view title, const Shapes& shapes);
