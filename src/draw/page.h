#pragma once
// A page of panels one under another (the title, a drawing, its legend, its
// notes; later the drawings of the results), each in its own coordinates: the
// page moves each under the one before, inside a margin, and grows to hold
// them all. A panel is either held as shapes (a few) or made again from its
// source each time it is written (a drawing of millions of shapes), so that
// the page never holds a large drawing whole. Written out through the one SVG
// writer, shape by shape.
#include <memory>
#include <string>
#include <vector>

#include "draw/shapes.h"
#include "draw/svg_writer.h"

// Hands the shapes of a panel to a sink, the same ones in the same order
// each time.
using ShapeSource = std::function<void(const ShapeSink& sink)>;

class Page {
 public:
  // Adds a panel `gapAbove` pixels under the previous one; a centred panel
  // stands in the middle of the page's width, the others at its left margin.
  void AddPanel(Shapes shapes, double gapAbove, bool centred = false);
  // A panel made by `source`, whose shapes `bounds` holds.
  void AddPanel(ShapeSource source, const Bounds& bounds, double gapAbove);
  // Sets the page's size and each panel's place; no panel is added after.
  void Finish();
  double width() const { return width_; }
  double height() const { return height_; }
  // Where panel `index` (in the order they were added) was moved to.
  Vec StepOf(std::size_t index) const { return panels_[index].step; }

  // Every shape of the page in its place, panel by panel.
  void Draw(const ShapeSink& sink) const;
  // The page as a self-contained SVG document, handed to `output` in pieces.
  void Write(const std::string& title, const SvgOutput& output) const;

 private:
  struct Panel {
    ShapeSource source;
    Bounds bounds;
    bool centred = false;
    double top = 0;
    Vec step;
  };
  void Add(Panel panel, double gapAbove);

  std::vector<Panel> panels_;
  double bottom_ = 0;
  double width_ = 0;
  double height_ = 0;
};
