/*
 * Measures and places text from the font's fixed proportions alone, so a box or a centred position
 * follows by arithmetic from size, anchor and number of characters.
 */
#include "draw/text_box.h"

#include "draw/drawing_style.h"

double TextWidth(std::size_t characters, double size) {
  return kGlyphAdvance * size * static_cast<double>(characters);
}

double TextAscent(double size) { return kGlyphAscent * size; }
double TextDescent(double size) { return kGlyphDescent * size; }

Bounds TextBox(const TextShape& text) {
  const double width = TextWidth(text.text.size(), text.size);
  double start = text.position.x;
  if (text.anchor == TextAnchor::middle) start -= width / 2;
  if (text.anchor == TextAnchor::end) start -= width;
  return {start, text.position.y - TextAscent(text.size), start + width, text.position.y + TextDescent(text.size), false};
}

TextShape CentredOn(TextShape shape, PicturePoint centre) {
  shape.anchor = TextAnchor::middle;
  // The base line goes below the centre: with ascent 8 and descent 2 it lies 3 lower, and the box
  // reaches 5 either way.
  shape.position = {centre.x, centre.y + (TextAscent(shape.size) - TextDescent(shape.size)) / 2};
  return shape;
}
