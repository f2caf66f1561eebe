/*
 * Stacks panels downwards while they are added, then works out their sideways places once the
 * widest is known. Add fixes each top, Finish sets the page size and each panel's step, and Draw
 * applies that step to a copy of each shape, so Finish must come before Draw or Write.
 */
#include "draw/page.h"

#include <algorithm>

namespace {

constexpr double kMargin = 20;
constexpr double kSmallestWidth = 480;

}  // namespace

void Page::Add(Panel panel, double gapAbove) {
  // An empty panel takes no height or gap but keeps its entry, so the indexes given to StepOf
  // still match the order of adding.
  if (!panel.bounds.empty) {
    panel.top = panels_.empty() || bottom_ == 0 ? kMargin : bottom_ + gapAbove;
    bottom_ = panel.top + panel.bounds.height();
  }
  panels_.push_back(std::move(panel));
}

void Page::AddPanel(Shapes shapes, double gapAbove, bool centred) {
  const Bounds bounds = BoundsOf(shapes);
  auto held = std::make_shared<const Shapes>(std::move(shapes));
  Add({[held](const ShapeSink& sink) { Emit(sink, *held); }, bounds, centred, 0, {}}, gapAbove);
}

void Page::AddPanel(ShapeSource source, const Bounds& bounds, double gapAbove) {
  Add({std::move(source), bounds, false, 0, {}}, gapAbove);
}

void Page::Finish() {
  double widest = kSmallestWidth;
  for (const Panel& panel : panels_) widest = std::max(widest, panel.bounds.width());
  width_ = widest + 2 * kMargin;
  height_ = bottom_ + kMargin;
  for (Panel& panel : panels_) {
    if (panel.bounds.empty) continue;
    // With a widest of 600, a centred panel 200 wide starts at 20 + 200 = 220.
    const double left = kMargin + (panel.centred ? (widest - panel.bounds.width()) / 2 : 0);
    panel.step = {left - panel.bounds.minX, panel.top - panel.bounds.minY};
  }
}

void Page::Draw(const ShapeSink& sink) const {
  for (const Panel& panel : panels_) {
    panel.source([&sink, step = panel.step](const Shape& shape) {
      Shape moved = shape;
      Translate(moved, step);
      sink(moved);
    });
  }
}

void Page::Write(const std::string& title, const SvgOutput& output) const {
  SvgWriter writer(output, width_, height_, title);
  Draw([&writer](const Shape& shape) { writer.Add(shape); });
  writer.End();
}
