// Every drawing, of the examples and of odd frames, read by a real XML parser
// (xmllint) and rendered by a real renderer (rsvg-convert): the frame stands
// inside the picture and every node's dot is where the geometry put it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>

#include "draw/check_notes.h"
#include "draw/draw_command.h"
#include "draw/drawing_style.h"
#include "draw/frame_picture.h"
#include "draw/text_box.h"
#include "draw_test_frames.h"
#include "model/input_data_file.h"
#include "png_image.h"
#include "support/temp_dir.h"
#include "svg_rendering.h"

namespace {

const Rgb kNodeDot{0x00, 0x50, 0xd0};
const Rgb kWhite{255, 255, 255};

FramePicture DrawnPicture(const FrameModel& model, int loadCase, const std::vector<PictureNote>& notes) {
  return DrawFrame(BuildNumericFrame(model), loadCase, model.heading, "schema", notes);
}

// Every shape of the picture, in its place on the page.
Shapes ShapesOf(const FramePicture& picture) {
  Shapes shapes;
  picture.page.Draw([&shapes](const Shape& shape) { shapes.push_back(shape); });
  return shapes;
}

class Rendering : public ::testing::Test {
 protected:
  void SetUp() override { ExpectRenderingTools(); }

  // Writes the picture's document, checks it with xmllint and renders it;
  // the image of the picture.
  PngImage RenderedImage(const FramePicture& picture) {
    const std::string svg = (directory_.path() / "frame.svg").string();
    const std::string png = (directory_.path() / "frame.png").string();
    WriteFileBytes(svg, FramePictureSvg(picture));
    return RenderedSvg(svg, png).value_or(PngImage{});
  }

  // The drawing of `model` (written to a file first) must pass the checks.
  void ExpectGoodDrawing(const FrameModel& model, int loadCase, const std::string& name) {
    const std::string file = (directory_.path() / "FRAME.QDX").string();
    WriteFileBytes(file, InputDataFileBytes(model));
    if (const char* keep = std::getenv("QDX_DRAWINGS_DIR")) WriteFileBytes(std::filesystem::path(keep) / (name + ".QDX"), InputDataFileBytes(model));
    ExpectGoodDrawingOfFile(file, loadCase, name);
  }

  // With QDX_DRAWINGS_DIR set, the drawings and their images are copied there,
  // to be looked at.
  void KeepForALook(std::string name) {
    const char* keep = std::getenv("QDX_DRAWINGS_DIR");
    if (keep == nullptr) return;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    for (const char* extension : {".svg", ".png"}) {
      std::filesystem::copy_file(directory_.path() / (std::string("frame") + extension),
                                 std::filesystem::path(keep) / (name + extension),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  void ExpectGoodDrawingOfFile(const std::string& file, int loadCase, const std::string& name) {
    FrameLines lines;
    const FrameModel model = ReadInputDataFile(file, &lines);
    const FramePicture picture = DrawnPicture(model, loadCase, CheckNotes(model, lines, loadCase));
    const PngImage image = RenderedImage(picture);
    KeepForALook(name);
    ASSERT_EQ(image.width, static_cast<int>(std::ceil(picture.width())));
    ASSERT_EQ(image.height, static_cast<int>(std::ceil(picture.height())));
    ExpectBlankEdges(image);
    ExpectDotsWhereTheGeometryPutThem(image, picture);
  }

  // Nothing touches the picture's edges: the frame and all round it fit.
  static void ExpectBlankEdges(const PngImage& image) {
    constexpr int kEdge = 4;
    int touched = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const bool edge = x < kEdge || y < kEdge || x >= image.width - kEdge || y >= image.height - kEdge;
        if (edge && !Near(image.at(x, y), kWhite, 0)) ++touched;
      }
    }
    EXPECT_EQ(touched, 0) << "pixels drawn on the picture's edge";
  }

  static void ExpectDotsWhereTheGeometryPutThem(const PngImage& image, const FramePicture& picture) {
    for (const NodeDot& dot : picture.nodeDots) {
      SCOPED_TRACE("node " + std::to_string(dot.number));
      EXPECT_GE(dot.centre.x, picture.framePanel.minX - 0.01);
      EXPECT_LE(dot.centre.x, picture.framePanel.maxX + 0.01);
      EXPECT_GE(dot.centre.y, picture.framePanel.minY - 0.01);
      EXPECT_LE(dot.centre.y, picture.framePanel.maxY + 0.01);
      const int x = static_cast<int>(std::floor(dot.centre.x));
      const int y = static_cast<int>(std::floor(dot.centre.y));
      ASSERT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height);
      EXPECT_TRUE(Near(image.at(x, y), kNodeDot)) << "no node dot at " << x << ", " << y;
    }
    // And no dot elsewhere in the frame's part of the picture (the legend
    // below it shows one as a sample).
    int stray = 0;
    for (int y = 0; y < std::min(image.height, static_cast<int>(picture.framePanel.maxY)); ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (!Near(image.at(x, y), kNodeDot)) continue;
        bool nearADot = false;
        for (const NodeDot& dot : picture.nodeDots) {
          nearADot |= std::hypot(x + 0.5 - dot.centre.x, y + 0.5 - dot.centre.y) <= kNodeDotRadius + 1;
        }
        if (!nearADot) ++stray;
      }
    }
    EXPECT_EQ(stray, 0) << "node-dot pixels where the geometry put no node";
  }

  ScopedTempDir directory_;
};

TEST_F(Rendering, EveryExampleInEveryLoadCase) {
  for (const char* name : {"PORTAL.QDX", "TWOSTORY.QDX", "WINKLER.QDX"}) {
    const std::string file = std::string(QDX_SOURCE_DIR) + "/examples/" + name;
    const int cases = ReadInputDataFile(file).loadCaseCount();
    for (int loadCase = 0; loadCase <= cases; ++loadCase) {
      SCOPED_TRACE(std::string(name) + " case " + std::to_string(loadCase));
      ExpectGoodDrawingOfFile(file, loadCase, std::string(name) + "_" + std::to_string(loadCase));
    }
  }
}

TEST_F(Rendering, RealisticFrames) {
  for (const NamedFrame& frame : RealisticFrames()) {
    SCOPED_TRACE(frame.name);
    ExpectGoodDrawing(frame.model, frame.loadCase, frame.name);
  }
}

TEST_F(Rendering, OddFrames) {
  for (const NamedFrame& frame : OddFrames()) {
    SCOPED_TRACE(frame.name);
    ExpectGoodDrawing(frame.model, frame.loadCase, frame.name);
  }
}

// Frames made of odd values of every kind: the document stays well-formed and
// every node that is drawn stays on the page.
TEST_F(Rendering, RandomOddFramesNeverBreakTheDocument) {
  const char* const coordinates[] = {"0", "1", "-3.5", "1e9", "-1e9", "1e-9", "", "abc", "1e10", "2,5", "\"", "7"};
  const char* const codes[] = {"000", "111", "110", "010", "100", "001", "CCC", "1C0", "", "x", "11", "1111", "c01"};
  const char* const references[] = {"1", "2", "3", "0", "-1", "99", "1.5", "", "uno", "2"};
  std::mt19937 random(20261223);
  auto pick = [&random](const auto& pool) { return pool[random() % std::size(pool)]; };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    FrameModel model;
    for (int i = 0; i < 12; ++i) model.heading += static_cast<char>(random() % 256);
    const int nodes = static_cast<int>(random() % 6);
    for (int i = 0; i < nodes; ++i) model.nodes.Append({pick(coordinates), pick(coordinates), pick(codes), "1"});
    for (int i = 0; i < 5; ++i) model.members.Append({pick(references), pick(references), random() % 2 ? "W" : "T", "1", "1", "3"});
    model.crossbeams.Append(CrossbeamOf({static_cast<float>(random() % 5), static_cast<float>(random() % 7)}));
    LoadCase loads;
    loads.nodalLoads.Append({static_cast<float>(random() % 5), -1e30F, 1e-30F, 3});
    loads.nodalLoads.Append({static_cast<float>(random() % 5) + 0.5F, 5, 0, -2});
    loads.memberLoads.Append({static_cast<float>(random() % 7), 1e20F, -4});
    model.loadCases.Append(loads);
    const FramePicture picture = DrawnPicture(model, 1, {});
    const std::string svg = (directory_.path() / "random.svg").string();
    WriteFileBytes(svg, FramePictureSvg(picture));
    ASSERT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0);
    for (const NodeDot& dot : picture.nodeDots) {
      EXPECT_TRUE(dot.centre.x > 0 && dot.centre.x < picture.width() && dot.centre.y > 0 && dot.centre.y < picture.height());
    }
  }
}

// The pixels within `box` (grown by `grow`) whose colour is near `colour`.
int PixelsOf(const PngImage& image, const Bounds& box, const Rgb& colour, double grow = 0, int tolerance = 40) {
  int count = 0;
  for (int y = std::max(0, static_cast<int>(box.minY - grow)); y < std::min(image.height, static_cast<int>(box.maxY + grow) + 1); ++y) {
    for (int x = std::max(0, static_cast<int>(box.minX - grow)); x < std::min(image.width, static_cast<int>(box.maxX + grow) + 1); ++x) {
      if (Near(image.at(x, y), colour, tolerance)) ++count;
    }
  }
  return count;
}

const Rgb kDimensionGrey{0x50, 0x50, 0x50};
const Rgb kLoadRed{0xd2, 0x40, 0x1e};

// The new elements as a renderer draws them: each dimension's length text
// where the drawing put it, between the ticks of its dimension line; the
// scale bar's dark and light halves; and several loads on one node, each
// arrow and each value where it was placed.
TEST_F(Rendering, DimensionTextsStandOnTheirLines) {
  const FramePicture picture = DrawnPicture(PortalOf("Portale", 6, 4), 1, {});
  const PngImage image = RenderedImage(picture);
  int lengths = 0;
  for (const Shape& shape : ShapesOf(picture)) {
    const auto* text = std::get_if<TextShape>(&shape);
    if (text == nullptr || std::string(text->colour) != kDimensionColour) continue;
    if (text->text != "6" && text->text != "4") continue;
    ++lengths;
    EXPECT_GT(PixelsOf(image, TextBox(*text), kDimensionGrey, 0, 90), 8) << text->text;  // the glyphs are there
  }
  EXPECT_EQ(lengths, 2);  // the span and the height
}

TEST_F(Rendering, TheScaleBarShowsItsHalvesAndItsLength) {
  const FramePicture picture = DrawnPicture(PortalOf("Portale", 6, 4), 1, {});
  const PngImage image = RenderedImage(picture);
  std::vector<Bounds> halves;
  std::string length;
  for (const Shape& shape : ShapesOf(picture)) {
    if (const auto* path = std::get_if<PathShape>(&shape); path && path->closed && std::string(path->stroke.colour) == kDimensionColour) {
      halves.push_back(BoundsOf(shape));
    }
    if (const auto* text = std::get_if<TextShape>(&shape); text && text->text.ends_with(" m")) length = text->text;
  }
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_EQ(length, "1 m");  // 113 pixels a metre: a metre is the round length near 100 pixels
  const auto centre = [](const Bounds& box) {
    return PicturePoint{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
  };
  const PicturePoint dark = centre(halves[0]);
  const PicturePoint light = centre(halves[1]);
  EXPECT_TRUE(Near(image.at(static_cast<int>(dark.x), static_cast<int>(dark.y)), kDimensionGrey, 6));
  EXPECT_TRUE(Near(image.at(static_cast<int>(light.x), static_cast<int>(light.y)), kWhite, 6));
  EXPECT_NEAR(halves[1].maxX - halves[0].minX, picture.pixelsPerMetre, 1.5);
}

TEST_F(Rendering, SeveralLoadsOnOneNodeAreEachSeen) {
  const FramePicture picture = DrawnPicture(NodeWithSeveralLoads(), 1, {});
  const PngImage image = RenderedImage(picture);
  KeepForALook("stacked loads");
  int shafts = 0;
  std::vector<std::string> values;
  for (const Shape& shape : ShapesOf(picture)) {
    const auto* line = std::get_if<LineShape>(&shape);
    if (line && std::string(line->stroke.colour) == kLoadColour && line->stroke.width == 2 &&
        line->from.y < picture.framePanel.maxY) {  // not the legend's sample
      ++shafts;
      const PicturePoint middle = Midpoint(line->from, line->to);
      EXPECT_TRUE(Near(image.at(static_cast<int>(middle.x), static_cast<int>(middle.y)), kLoadRed, 40));
    }
    if (const auto* text = std::get_if<TextShape>(&shape); text && std::string(text->colour) == kLoadColour) {
      values.push_back(text->text);
      EXPECT_GT(PixelsOf(image, TextBox(*text), kLoadRed), 8) << text->text;
    }
  }
  EXPECT_EQ(shafts, 8);  // node 2: Fx 10, 5, -3 and Fy -50, -20, -0.0001; node 3: Fx and Fy
  for (const char* value : {"Fy = -50 kN", "Fy = -20 kN", "Fy = -0.0001 kN", "Fx = 10 kN", "Fx = 5 kN", "Fx = -3 kN",
                            "Mz = 0.5 kN\xFAm", "Mz = -2 kN\xFAm", "Fx = 0.5 kN", "Fy = -0.1 kN"}) {
    EXPECT_NE(std::find(values.begin(), values.end(), value), values.end()) << value;
  }
}

TEST_F(Rendering, TheHeadingReachesTheDocumentAsUtf8Text) {
  const FrameModel model = PortalOf("Trave <A> & B \x82\x85\x8A\x81 \x7F fine", 6, 4);
  const std::string file = (directory_.path() / "HEADING.QDX").string();
  WriteFileBytes(file, InputDataFileBytes(model));
  const std::string svg = (directory_.path() / "heading.svg").string();
  ASSERT_EQ(RunFrameDrawing(file, 1, svg), 0);
  const std::string title = (directory_.path() / "title.txt").string();
  ASSERT_EQ(std::system(("xmllint --xpath \"string(/*[local-name()='svg']/*[local-name()='title'])\" '" + svg +
                         "' > '" + title + "'")
                            .c_str()),
            0);
  // Parsed back, the markup characters are characters again and the code
  // page's letters and glyphs are UTF-8 (a file holds no control bytes: the
  // writer never writes them, the reader refuses them).
  std::string parsed = ReadFileBytes(title);
  if (!parsed.empty() && parsed.back() == '\n') parsed.pop_back();  // xmllint's own line end
  EXPECT_EQ(parsed, "Trave <A> & B \u00E9\u00E0\u00E8\u00FC \u2302 fine");
}

}  // namespace

namespace {

// The picture in the README is committed: it must be what the command the
// README gives draws today.
TEST(ReadmePicture, IsWhatTheCommandDrawsToday) {
  ExpectReadmePictureIsTodays([](const std::string& drawn) { return RunFrameDrawing("examples/TWOSTORY.QDX", 2, drawn); },
                              "docs/twostory.svg",
                              "build/qdxedit --draw examples/TWOSTORY.QDX --case 2 -o docs/twostory.svg");
}

}  // namespace
