/*
 * Parse walks the SVG's tags once with regular expressions and fills a Geometry; FaultsOf then
 * compares its text boxes with each other and with the segments and dots. Boxes, segments and
 * tolerances are in viewBox units, while a text's size is in picture pixels. The svg tag has to
 * come before the texts, because it sets the scale they are given. What is read is a small part of
 * SVG: double-quoted attributes and paths of absolute M, L and Z steps.
 */
#pragma once
// The geometry of a drawing read back from its SVG text alone: the box of
// every text (from its position, anchor, size and characters, in the metrics
// of the monospace font the drawing names) and the segments of every line and
// path, so that a test can tell whether any text covers another or is struck
// by a line, whatever the drawing code meant to do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace svg_geometry {

// DejaVu Sans Mono: every glyph advances 1233/2048 em; digits, capitals and
// the tall lower-case letters rise 0.76 em, descenders drop 0.236 em.
inline constexpr double kAdvance = 1233.0 / 2048;
inline constexpr double kAscent = 0.76;
inline constexpr double kDescent = 0.236;

// Edges in viewBox units with y growing downward, so minY is the top. It is filled by position, so
// the order of the members matters.
struct Box {
  double minX, minY, maxX, maxY;
};

struct Text {
  std::string text;  // as written, entities undone
  double size = 0;   // after the page's own scaling
  Box box{};
};

struct Segment {
  double ax, ay, bx, by, halfWidth;
};

struct Geometry {
  double width = 0;
  double height = 0;
  double scale = 1;  // picture pixels per viewBox unit
  std::string fontFamily;
  std::vector<Text> texts;
  std::vector<Segment> segments;
  std::vector<Box> dots;  // circles
};

inline std::map<std::string, std::string> Attributes(const std::string& tag) {
  // Entities in a value stay as written, and a name given twice keeps its last value.
  static const std::regex attribute(R"(([A-Za-z_:][-A-Za-z0-9_:.]*)=\"([^\"]*)\")");
  std::map<std::string, std::string> values;
  for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attribute); it != std::sregex_iterator(); ++it) {
    values[(*it)[1]] = (*it)[2];
  }
  return values;
}

// An absent attribute gives `otherwise`; one that does not begin with a number makes std::stod
// throw.
inline double Number(const std::map<std::string, std::string>& values, const std::string& name, double otherwise = 0) {
  const auto it = values.find(name);
  return it == values.end() ? otherwise : std::stod(it->second);
}

inline std::string Unescaped(std::string text) {
  // &amp; comes last so that a text is unescaped only once: &amp;lt; becomes &lt; and stays so.
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    // Searching on from at + 1 steps past the character just put in, so &amp;amp; ends as &amp;
    // and not as a lone &.
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), character);
    }
  }
  return text;
}

inline std::size_t Utf8Characters(const std::string& text) {
  // Skips bytes of the form 10xxxxxx, which in UTF-8 only continue a character.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

inline Text TextOf(const std::map<std::string, std::string>& values, const std::string& content, double scale) {
  Text text;
  text.text = Unescaped(content);
  const double size = Number(values, "font-size");
  text.size = size * scale;
  // Uses the unscaled size, since the box must stay in the units of x and y. Four characters of
  // size 10 are 24.08 wide; with a middle anchor at x = 100 they run from 87.96 to 112.04.
  const double width = kAdvance * size * static_cast<double>(Utf8Characters(text.text));
  double start = Number(values, "x");
  const auto anchor = values.find("text-anchor");
  if (anchor != values.end() && anchor->second == "middle") start -= width / 2;
  if (anchor != values.end() && anchor->second == "end") start -= width;
  const double baseLine = Number(values, "y");
  // y is the baseline, not the top: size 10 at y = 50 gives a box from 42.4 to 52.36.
  text.box = {start, baseLine - kAscent * size, start + width, baseLine + kDescent * size};
  return text;
}

inline void AddPath(const std::map<std::string, std::string>& values, Geometry& geometry) {
  static const std::regex step(R"(([MLZ])\s*(?:(-?[0-9.]+)\s+(-?[0-9.]+))?)");
  const std::string data = values.at("d");
  // A path without a stroke-width counts as a bare edge, whereas Parse gives such a line a width
  // of 1.
  const double half = Number(values, "stroke-width", 0) / 2;
  std::vector<std::pair<double, double>> points;
  bool closed = false;
  for (auto it = std::sregex_iterator(data.begin(), data.end(), step); it != std::sregex_iterator(); ++it) {
    if ((*it)[1] == "Z") {
      closed = true;
      continue;
    }
    points.emplace_back(std::stod((*it)[2]), std::stod((*it)[3]));
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    geometry.segments.push_back({points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, half});
  }
  // Z adds the edge back to the first point; with only two points it would retrace the one segment
  // there is.
  if (closed && points.size() > 2) {
    geometry.segments.push_back({points.back().first, points.back().second, points[0].first, points[0].second, half});
  }
}

inline Geometry Parse(const std::string& svg) {
  Geometry geometry;
  static const std::regex element(R"(<(svg|line|path|circle|text)\b([^>]*)>(?:([^<]*)</text>)?)");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    const auto values = Attributes((*it)[2]);
    if (name == "svg") {
      geometry.width = Number(values, "width");
      geometry.height = Number(values, "height");
      const std::string view = values.count("viewBox") ? values.at("viewBox") : "";
      // Without a viewBox one unit is one pixel. A width of 400 over a viewBox 200 wide gives a
      // scale of 2.
      double x = 0, y = 0, w = geometry.width, h = geometry.height;
      if (!view.empty()) std::sscanf(view.c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h);
      geometry.scale = w > 0 ? geometry.width / w : 1;
      geometry.fontFamily = values.count("font-family") ? values.at("font-family") : "";
    } else if (name == "text") {
      geometry.texts.push_back(TextOf(values, (*it)[3], geometry.scale));
    } else if (name == "line") {
      geometry.segments.push_back({Number(values, "x1"), Number(values, "y1"), Number(values, "x2"),
                                   Number(values, "y2"), Number(values, "stroke-width", 1) / 2});
    } else if (name == "path") {
      AddPath(values, geometry);
    } else if (name == "circle") {
      const double r = Number(values, "r");
      const double cx = Number(values, "cx"), cy = Number(values, "cy");
      geometry.dots.push_back({cx - r, cy - r, cx + r, cy + r});
    }
  }
  return geometry;
}

inline bool Overlap(const Box& a, const Box& b, double tolerance) {
  // Both axes must overlap by more than the tolerance: a right edge at 10 and a left edge at 9.8
  // pass at 0.3, since 10.1 is not below 10.
  return a.minX + tolerance < b.maxX && b.minX + tolerance < a.maxX && a.minY + tolerance < b.maxY &&
         b.minY + tolerance < a.maxY;
}

// Whether the segment, with its stroke, enters the box shrunk by `tolerance`.
inline bool Crosses(const Segment& s, const Box& box, double tolerance) {
  // Growing the box by half the stroke lets the line count as having no width. A tolerance above
  // that half shrinks the box instead, and one shrunk to nothing cannot be entered.
  const double grow = s.halfWidth - tolerance;
  const double minX = box.minX - grow, maxX = box.maxX + grow, minY = box.minY - grow, maxY = box.maxY + grow;
  if (minX >= maxX || minY >= maxY) return false;
  // Clips the segment against the four sides, t running from 0 at a to 1 at b: it is inside
  // between the last side crossed inward and the first crossed outward. For a box from 0 to 10
  // grown by 0.2, the line from (-5, 5) to (5, 5) enters at 0.48 and leaves at 1, so it crosses.
  double enter = 0, leave = 1;
  const double dx = s.bx - s.ax, dy = s.by - s.ay;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {s.ax - minX, maxX - s.ax, s.ay - minY, maxY - s.ay};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side, where dividing by zero must be avoided. A segment of no length comes
    // here for all four sides and crosses if its point lies inside.
    if (p[i] == 0) {
      if (q[i] <= 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) enter = std::max(enter, t);
    else leave = std::min(leave, t);
  }
  return enter < leave;
}

// What covers what: every pair of texts whose boxes overlap, every text a
// segment or a dot enters; worded for a test's failure message.
struct Faults {
  std::vector<std::string> overlaps;
  std::vector<std::string> struck;
};

inline Faults FaultsOf(const Geometry& geometry, double tolerance = 0.3) {
  constexpr double kCell = 64;
  // Text indices under each cell their box touches. Overlapping boxes share at least one cell, so
  // looking only within cells misses no pair.
  std::map<std::pair<int, int>, std::vector<std::size_t>> cells;
  const auto cellsOf = [](double minX, double minY, double maxX, double maxY, auto visit) {
    // floor rather than a plain cast, which would put -10 in cell 0 instead of -1.
    for (int cx = static_cast<int>(std::floor(minX / kCell)); cx <= static_cast<int>(std::floor(maxX / kCell)); ++cx) {
      for (int cy = static_cast<int>(std::floor(minY / kCell)); cy <= static_cast<int>(std::floor(maxY / kCell)); ++cy) {
        visit(std::pair{cx, cy});
      }
    }
  };
  for (std::size_t i = 0; i < geometry.texts.size(); ++i) {
    const Box& b = geometry.texts[i].box;
    cellsOf(b.minX, b.minY, b.maxX, b.maxY, [&](std::pair<int, int> cell) { cells[cell].push_back(i); });
  }
  Faults faults;
  const auto name = [&geometry](std::size_t i) { return "\"" + geometry.texts[i].text + "\""; };
  std::vector<std::uint64_t> reported;
  for (std::size_t i = 0; i < geometry.texts.size(); ++i) {
    const Box& b = geometry.texts[i].box;
    std::vector<std::size_t> near;
    cellsOf(b.minX, b.minY, b.maxX, b.maxY, [&](std::pair<int, int> cell) {
      for (const std::size_t j : cells[cell]) near.push_back(j);
    });
    // A text spanning several cells turns up several times; without this its pairs would be
    // reported more than once.
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (const std::size_t j : near) {
      if (j > i && Overlap(b, geometry.texts[j].box, tolerance)) faults.overlaps.push_back(name(i) + " and " + name(j));
    }
  }
  const auto textsNear = [&](double minX, double minY, double maxX, double maxY) {
    std::vector<std::size_t> near;
    cellsOf(minX, minY, maxX, maxY, [&](std::pair<int, int> cell) {
      // find rather than [], which would add an empty entry for each cell without text.
      const auto it = cells.find(cell);
      if (it != cells.end()) near.insert(near.end(), it->second.begin(), it->second.end());
    });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
  };
  for (const Segment& s : geometry.segments) {
    // Without the padding, a text reached only by the edge of a thick stroke could lie in a cell
    // that is not looked at.
    const double pad = s.halfWidth;
    for (const std::size_t i : textsNear(std::min(s.ax, s.bx) - pad, std::min(s.ay, s.by) - pad,
                                         std::max(s.ax, s.bx) + pad, std::max(s.ay, s.by) + pad)) {
      if (Crosses(s, geometry.texts[i].box, tolerance)) {
        faults.struck.push_back(name(i) + " by a line from (" + std::to_string(s.ax) + ", " + std::to_string(s.ay) +
                                ") to (" + std::to_string(s.bx) + ", " + std::to_string(s.by) + ")");
      }
    }
  }
  for (const Box& dot : geometry.dots) {
    for (const std::size_t i : textsNear(dot.minX, dot.minY, dot.maxX, dot.maxY)) {
      if (Overlap(dot, geometry.texts[i].box, tolerance)) faults.struck.push_back(name(i) + " by a dot");
    }
  }
  return faults;
}

}  // namespace svg_geometry
