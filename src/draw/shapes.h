#pragma once
// The few shapes a drawing is made of, in picture coordinates (pixels, x to
// the right, y downward). Texts are code page 437 bytes, as the file holds
// them; colours and dash arrays are the drawing style's own constants, so that
// a shape stays small however many there are.
#include <functional>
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
  const char* colour = "#000000";
  double width = 1;
  const char* dash = "";  // SVG dash array, empty for a solid line
};

struct LineShape {
  PicturePoint from;
  PicturePoint to;
  Stroke stroke;
};

struct CircleShape {
  PicturePoint centre;
  double radius = 1;
  const char* fill = "none";
  Stroke stroke;  // width 0: no outline
};

// A polyline, or a polygon when closed.
struct PathShape {
  std::vector<PicturePoint> points;
  bool closed = false;
  const char* fill = "none";
  Stroke stroke;  // width 0: no outline
};

enum class TextAnchor { start, middle, end };

struct TextShape {
  PicturePoint position;  // the start, middle or end of the base line
  std::string text;       // code page 437 bytes
  double size = 12;
  const char* colour = "#000000";
  TextAnchor anchor = TextAnchor::start;
  bool bold = false;
  bool italic = false;
};

using Shape = std::variant<LineShape, CircleShape, PathShape, TextShape>;
using Shapes = std::vector<Shape>;

// Where shapes go as they are made: a drawing of many shapes is handed on
// shape by shape rather than held whole.
using ShapeSink = std::function<void(const Shape&)>;
void Emit(const ShapeSink& sink, const Shapes& shapes);
// A sink that puts each shape at the end of `shapes` (a vector or a deque).
template <class Container>
ShapeSink AppendTo(Container& shapes) {
  return [&shapes](const Shape& shape) { shapes.push_back(shape); };
}

// Appends `more` to `shapes`.
void Append(Shapes& shapes, const Shapes& more);
void Append(Shapes& shapes, Shapes&& more);

// A box on the picture; empty until something is put in it.
struct Bounds {
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  bool empty = true;
  double width() const { return empty ? 0 : maxX - minX; }
  double height() const { return empty ? 0 : maxY - minY; }
  void Include(PicturePoint point, double reach = 0);
  void Include(const Bounds& other);
  bool Overlaps(const Bounds& other) const;
};

// The smallest box that holds `shapes`, texts by their boxes (TextBox).
Bounds BoundsOf(const Shapes& shapes);
Bounds BoundsOf(const Shape& shape);

// Every shape of `shapes` moved by `step`.
void Translate(Shape& shape, Vec step);
void Translate(Shapes& shapes, Vec step);
