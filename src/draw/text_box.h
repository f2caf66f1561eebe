#pragma once
// How much room a text takes on the picture. Every text is set in one
// monospace font (drawing_style.h), so that its width follows from its size
// and its number of characters alone: the drawing knows each label's box
// before any renderer has seen it.
#include <string_view>

#include "draw/shapes.h"

// The width of `characters` glyphs of the font at `size` pixels.
double TextWidth(std::size_t characters, double size);
// How far the glyphs reach above and below the base line.
double TextAscent(double size);
double TextDescent(double size);

// The box the glyphs of `text` cover (code page 437: one byte, one glyph).
Bounds TextBox(const TextShape& text);

// The text `shape` moved so that its box is centred on `centre`.
TextShape CentredOn(TextShape shape, PicturePoint centre);
