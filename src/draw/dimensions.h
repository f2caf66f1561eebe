#pragma once
// Dimensions as engineers draw them: the spans along the bottom and the
// storey heights along the left side, as chained dimension lines with their
// lengths in metres, from the distinct abscissae and ordinates of the nodes;
// thinned where the lengths would not fit. And the scale bar, in metres.
#include <vector>

#include "draw/label_placer.h"
#include "draw/shapes.h"

struct DimensionDrawing {
  Shapes shapes;
  std::vector<Label> labels;
};

// The positions (pixels along the chain) kept of `positions`: sorted, each at
// least as far from the one kept before as the length text between them
// needs; the first and the last are always kept. `metresPerPixel` turns a
// distance into the length its text shows; `across` says whether the texts
// stand beside the chain (upright chains) rather than along it.
std::vector<double> ChainPositions(std::vector<double> positions, double metresPerPixel, bool across);

// A horizontal chain at height `y` through the abscissae `xs` (pixels), its
// lengths written above it.
DimensionDrawing HorizontalChain(const std::vector<double>& xs, double y, double pixelsPerMetre);
// An upright chain at `x` through the ordinates `ys` (pixels), its lengths
// written to its left.
DimensionDrawing VerticalChain(const std::vector<double>& ys, double x, double pixelsPerMetre);

// A scale bar whose left end stands at `origin`: a round length in metres
// about a hundred pixels long, in two halves, "0" and its length under it.
DimensionDrawing ScaleBar(PicturePoint origin, double pixelsPerMetre);
