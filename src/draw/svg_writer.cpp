/*
 * Turns shapes into SVG elements and passes the text on in pieces. SvgWriter's constructor puts
 * the document's head into pending_, each Add appends an element through the Element overload for
 * its kind, and Hand passes pending_ to the output once it is large enough. End must follow the
 * last Add, since it writes the closing tag and flushes the rest. Numbers go through AppendNumber
 * and texts through AppendEscaped, so both follow one set of rules.
 */
#include "draw/svg_writer.h"

#include <cmath>
#include <cstdio>

#include "console/cp437.h"
#include "draw/drawing_style.h"

namespace {

// The writer hands the document out in pieces of about this size.
constexpr std::size_t kPieceSize = 1 << 16;

// Characters that XML 1.0 does not allow in a document.
bool ForbiddenInXml(char32_t character) {
  // Of the control characters, XML 1.0 admits only tab, line feed and carriage return.
  if (character < 0x20) return character != 0x09 && character != 0x0A && character != 0x0D;
  return (character >= 0xD800 && character <= 0xDFFF) || character == 0xFFFE || character == 0xFFFF ||
         character > 0x10FFFF;
}

void AppendEscaped(std::string& out, char32_t character) {
  switch (character) {
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    case U'&': out += "&amp;"; return;
    case U'"': out += "&quot;"; return;
    case U'\'': out += "&apos;"; return;
    default: break;
  }
  // A forbidden character is replaced by U+FFFD rather than dropped, so the text shows that
  // something stood there.
  out += Utf8OfUnicode(ForbiddenInXml(character) ? U'\uFFFD' : character);
}

void AppendText(std::string& out, std::string_view cp437) {
  for (const char byte : cp437) {
    // A control byte becomes the glyph the screen shows for it.
    AppendEscaped(out, UnicodeOfCp437(static_cast<unsigned char>(byte)));
  }
}

// Prints two decimals and then trims: 12.50 becomes 12.5, 3.00 becomes 3, and -0.001 goes through
// -0.00 and -0 to 0.
void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += '0';
    return;
  }
  char text[64];
  // The two decimals are always printed, so trimming zeros stops at the point at the latest:
  // 100.00 ends as 100, not as 1.
  int length = std::snprintf(text, sizeof text, "%.2f", value);
  while (length > 0 && text[length - 1] == '0') --length;
  if (length > 0 && text[length - 1] == '.') --length;
  const std::string_view number(text, static_cast<std::size_t>(length));
  out += number == "-0" ? "0" : number;
}

// Colours and dash arrays are the program's own constants; they are written
// through the same escaping all the same.
void Attribute(std::string& out, const char* name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendText(out, value);
  out += '"';
}

void NumberAttribute(std::string& out, const char* name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(out, value);
  out += '"';
}

void PointAttributes(std::string& out, const char* x, const char* y, PicturePoint point) {
  NumberAttribute(out, x, point.x);
  NumberAttribute(out, y, point.y);
}

void StrokeAttributes(std::string& out, const Stroke& stroke) {
  // Zero, negative and NaN widths all mean no outline.
  if (!(stroke.width > 0)) {
    Attribute(out, "stroke", "none");
    return;
  }
  Attribute(out, "stroke", stroke.colour);
  NumberAttribute(out, "stroke-width", stroke.width);
  if (*stroke.dash != '\0') Attribute(out, "stroke-dasharray", stroke.dash);
}

void Element(std::string& out, const LineShape& line) {
  out += "<line";
  PointAttributes(out, "x1", "y1", line.from);
  PointAttributes(out, "x2", "y2", line.to);
  StrokeAttributes(out, line.stroke);
  out += " stroke-linecap=\"round\"/>\n";
}

void Element(std::string& out, const CircleShape& circle) {
  out += "<circle";
  PointAttributes(out, "cx", "cy", circle.centre);
  NumberAttribute(out, "r", circle.radius);
  Attribute(out, "fill", circle.fill);
  StrokeAttributes(out, circle.stroke);
  out += "/>\n";
}

void Element(std::string& out, const PathShape& path) {
  // A path without points writes nothing at all.
  if (path.points.empty()) return;
  out += "<path d=\"";
  for (std::size_t i = 0; i < path.points.size(); ++i) {
    // The first point moves the pen and the others draw to it: (0, 0) and (10, 5) give "M0 0 L10
    // 5".
    out += i == 0 ? "M" : " L";
    AppendNumber(out, path.points[i].x);
    out += ' ';
    AppendNumber(out, path.points[i].y);
  }
  if (path.closed) out += " Z";
  out += '"';
  Attribute(out, "fill", path.fill);
  StrokeAttributes(out, path.stroke);
  out += " stroke-linejoin=\"round\"/>\n";
}

const char* AnchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::middle: return "middle";
    case TextAnchor::end: return "end";
    case TextAnchor::start: break;
  }
  return "start";
}

void Element(std::string& out, const TextShape& text) {
  out += "<text";
  PointAttributes(out, "x", "y", text.position);
  NumberAttribute(out, "font-size", text.size);
  Attribute(out, "fill", text.colour);
  Attribute(out, "text-anchor", AnchorName(text.anchor));
  if (text.bold) Attribute(out, "font-weight", "bold");
  if (text.italic) Attribute(out, "font-style", "italic");
  out += '>';
  AppendText(out, text.text);
  out += "</text>\n";
}

}  // namespace

std::string SvgNumber(double value) {
  std::string number;
  AppendNumber(number, value);
  return number;
}

std::string SvgText(std::string_view cp437) {
  std::string text;
  // Only a lower bound: entities and characters of several UTF-8 bytes make the result longer than
  // the input.
  text.reserve(cp437.size());
  AppendText(text, cp437);
  return text;
}

// Nothing reaches the output yet; the head waits in pending_ and leaves with the first piece.
SvgWriter::SvgWriter(SvgOutput output, double width, double height, std::string_view title)
    : output_(std::move(output)) {
  const std::string w = SvgNumber(width);
  const std::string h = SvgNumber(height);
  pending_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
             w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\"";
  Attribute(pending_, "font-family", kFontFamily);
  pending_ += ">\n<title>";
  AppendText(pending_, title);
  // SVG paints in document order, so the white ground has to come before the shapes.
  pending_ += "</title>\n<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
}

// Without `always`, text is handed on only from 65536 bytes up. The size is tested after a whole
// element, so a piece can be longer than that by part of one element but never ends inside one.
void SvgWriter::Hand(bool always) {
  if (pending_.empty() || (!always && pending_.size() < kPieceSize)) return;
  // The output sees a view of pending_, which is cleared right after, so it must use or copy the
  // bytes during the call.
  output_(pending_);
  pending_.clear();
}

void SvgWriter::Add(const Shape& shape) {
  // The compiler picks the overload by the shape's type; a new kind of Shape needs an Element of
  // its own before this compiles.
  std::visit([this](const auto& element) { Element(pending_, element); }, shape);
  Hand(false);
}

void SvgWriter::Add(const Shapes& shapes) {
  for (const Shape& shape : shapes) Add(shape);
}

// To be called once: there is no destructor that flushes, so without it the last piece is lost,
// and a second call would add a second closing tag.
void SvgWriter::End() {
  pending_ += "</svg>\n";
  Hand(true);
}

std::string SvgDocument(double width, double height, std::string_view title, const Shapes& shapes) {
  std::string document;
  // The lambda holds `document` by reference and copies each piece into it, as the views do not
  // outlast the call.
  SvgWriter writer([&document](std::string_view piece) { document += piece; }, width, height, title);
  writer.Add(shapes);
  writer.End();
  return document;
}
