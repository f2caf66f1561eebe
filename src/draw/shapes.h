#pragma once
// The few shapes a drawing is made of, in picture coordinates (pixels, x to
// the right, y downward). Texts are code page 437 bytes, as the file holds them.
#include <string>
#include <variant>
#include <vector>

struct PicturePoint {
  double x = 0;
  double y = 0;
  bool operator==(const PicturePoint&) const = default;
};

// A direction or a displacement in the picture.
struct Vec {
  double x = 0;
  double y = 0;
};

inline PicturePoint operator+(PicturePoint point, Vec step) { return {point.x + step.x, point.y + step.y}; }
inline PicturePoint operator-(PicturePoint point, Vec step) { return {point.x - step.x, point.y - step.y}; }
inline Vec operator-(PicturePoint to, PicturePoint from) { return {to.x - from.x, to.y - from.y}; }
inline Vec operator*(Vec vec, double factor) { return {vec.x * factor, vec.y * factor}; }
inline Vec operator*(double factor, Vec vec) { return vec * factor; }
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
double Length(Vec vec);
// `vec` scaled to length 1; (0, 1) for a vector of length 0.
Vec Unit(Vec vec);
// `vec` turned by a quarter turn: clockwise on the screen (y downward).
inline Vec QuarterTurn(Vec vec) { return {-vec.y, vec.x}; }
PicturePoint Midpoint(PicturePoint a, PicturePoint b);

struct Stroke {
  std::string colour = "#000000";
  double width = 1;
  std::string dash;  // SVG dash array, empty for a solid line
};

struct LineShape {
  PicturePoint from;
  PicturePoint to;
  Stroke stroke;
};

struct CircleShape {
  PicturePoint centre;
  double radius = 1;
  std::string fill = "none";
  Stroke stroke;  // width 0: no outline
};

// A polyline, or a polygon when closed.
struct PathShape {
  std::vector<PicturePoint> points;
  bool closed = false;
  std::string fill = "none";
  Stroke stroke;  // width 0: no outline
};

enum class TextAnchor { start, middle, end };

struct TextShape {
  PicturePoint position;  // the start, middle or end of the base line
  std::string text;  // code page 437 bytes
  double size = 12;
  std::string colour = "#000000";
  TextAnchor anchor = TextAnchor::start;
  bool bold = false;
  bool italic = false;
  bool upright = false;  // turned a quarter turn: read from the bottom up
};

using Shape = std::variant<LineShape, CircleShape, PathShape, TextShape>;
using Shapes = std::vector<Shape>;

// Appends `more` to `shapes`.
void Append(Shapes& shapes, const Shapes& more);

// The smallest box that holds `shapes`; a text's width is estimated from its
// length, as the picture's fonts are not known here.
struct Bounds {
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  bool empty = true;
};
Bounds BoundsOf(const Shapes& shapes);

// Every shape of `shapes` moved by `step`.
void Translate(Shapes& shapes, Vec step);
