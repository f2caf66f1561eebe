#include "draw/svg_writer.h"

#include <cmath>
#include <cstdio>

#include "console/cp437.h"

namespace {

// Characters that XML 1.0 does not allow in a document.
bool ForbiddenInXml(char32_t character) {
  if (character < 0x20) return character != 0x09 && character != 0x0A && character != 0x0D;
  return (character >= 0xD800 && character <= 0xDFFF) || character == 0xFFFE || character == 0xFFFF ||
         character > 0x10FFFF;
}

std::string Escaped(char32_t character) {
  switch (character) {
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    case U'&': return "&amp;";
    case U'"': return "&quot;";
    case U'\'': return "&apos;";
    default: break;
  }
  if (ForbiddenInXml(character)) return Utf8OfUnicode(U'\uFFFD');
  return Utf8OfUnicode(character);
}

// Colours and dash arrays are the program's own constants; they are written
// through the same escaping all the same.
std::string Attribute(const char* name, std::string_view value) {
  return std::string(" ") + name + "=\"" + SvgText(value) + "\"";
}

std::string NumberAttribute(const char* name, double value) { return Attribute(name, SvgNumber(value)); }

std::string StrokeAttributes(const Stroke& stroke) {
  if (!(stroke.width > 0)) return Attribute("stroke", "none");
  std::string text = Attribute("stroke", stroke.colour) + NumberAttribute("stroke-width", stroke.width);
  if (!stroke.dash.empty()) text += Attribute("stroke-dasharray", stroke.dash);
  return text;
}

std::string Element(const LineShape& line) {
  return "<line" + NumberAttribute("x1", line.from.x) + NumberAttribute("y1", line.from.y) +
         NumberAttribute("x2", line.to.x) + NumberAttribute("y2", line.to.y) + StrokeAttributes(line.stroke) +
         Attribute("stroke-linecap", "round") + "/>\n";
}

std::string Element(const CircleShape& circle) {
  return "<circle" + NumberAttribute("cx", circle.centre.x) + NumberAttribute("cy", circle.centre.y) +
         NumberAttribute("r", circle.radius) + Attribute("fill", circle.fill) + StrokeAttributes(circle.stroke) +
         "/>\n";
}

std::string Element(const PathShape& path) {
  if (path.points.empty()) return {};
  std::string data;
  for (std::size_t i = 0; i < path.points.size(); ++i) {
    data += (i == 0 ? "M" : " L") + SvgNumber(path.points[i].x) + " " + SvgNumber(path.points[i].y);
  }
  if (path.closed) data += " Z";
  return "<path" + Attribute("d", data) + Attribute("fill", path.fill) + StrokeAttributes(path.stroke) +
         Attribute("stroke-linejoin", "round") + "/>\n";
}

const char* AnchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::middle: return "middle";
    case TextAnchor::end: return "end";
    case TextAnchor::start: break;
  }
  return "start";
}

std::string Element(const TextShape& text) {
  std::string element = "<text" + NumberAttribute("x", text.position.x) + NumberAttribute("y", text.position.y) +
                        NumberAttribute("font-size", text.size) + Attribute("fill", text.colour) +
                        Attribute("text-anchor", AnchorName(text.anchor));
  if (text.bold) element += Attribute("font-weight", "bold");
  if (text.italic) element += Attribute("font-style", "italic");
  if (text.upright) {
    element += Attribute("transform", "rotate(-90 " + SvgNumber(text.position.x) + " " + SvgNumber(text.position.y) + ")");
  }
  return element + ">" + SvgText(text.text) + "</text>\n";
}

}  // namespace

std::string SvgNumber(double value) {
  if (!std::isfinite(value)) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string number = text;
  while (number.back() == '0') number.pop_back();
  if (number.back() == '.') number.pop_back();
  if (number == "-0") number = "0";
  return number;
}

std::string SvgText(std::string_view cp437) {
  std::string text;
  text.reserve(cp437.size());
  for (const char byte : cp437) {
    // A control byte becomes the glyph the screen shows for it.
    text += Escaped(UnicodeOfCp437(static_cast<unsigned char>(byte)));
  }
  return text;
}

SvgWriter::SvgWriter(double width, double height, std::string_view title)
    : width_(width), height_(height), title_(title) {}

void SvgWriter::Add(const Shape& shape) {
  body_ += std::visit([](const auto& element) { return Element(element); }, shape);
}

void SvgWriter::Add(const Shapes& shapes) {
  for (const Shape& shape : shapes) Add(shape);
}

std::string SvgWriter::Document() const {
  const std::string width = SvgNumber(width_);
  const std::string height = SvgNumber(height_);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n"
         "<title>" + SvgText(title_) + "</title>\n"
         "<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n" +
         body_ + "</svg>\n";
}
