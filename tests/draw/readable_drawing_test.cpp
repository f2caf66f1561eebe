// The drawings of realistic frames read back from their SVG text alone: no
// text box overlaps another, no line or dot strikes a text, every text is at
// least the size the style sets after the page's own scaling, and every label
// found its room.
#include <gtest/gtest.h>

#include <string>

#include "draw/draw_command.h"
#include "draw/drawing_style.h"
#include "draw_test_frames.h"
#include "model/input_data_file.h"
#include "support/temp_dir.h"
#include "svg_geometry.h"

namespace {

// Keeps a failure message short: of 15 faults it prints 12 and then "... and 3 more"; an empty
// list gives an empty string.
std::string Listed(const std::vector<std::string>& faults) {
  std::string text;
  for (std::size_t i = 0; i < faults.size() && i < 12; ++i) text += "\n  " + faults[i];
  if (faults.size() > 12) text += "\n  ... and " + std::to_string(faults.size() - 12) + " more";
  return text;
}

// The ASSERT leaves only this function, so a caller's loop goes on to its next frame. Asking for
// more than three texts keeps a nearly empty drawing from passing for want of anything to overlap.
void ExpectReadable(const std::string& svg) {
  const svg_geometry::Geometry geometry = svg_geometry::Parse(svg);
  ASSERT_GT(geometry.texts.size(), 3u);
  EXPECT_NE(geometry.fontFamily.find("Mono"), std::string::npos) << "the text boxes hold only for the monospace font";
  for (const svg_geometry::Text& text : geometry.texts) {
    EXPECT_GE(text.size, kSmallestText - 1e-9) << '"' << text.text << '"';
  }
  const svg_geometry::Faults faults = svg_geometry::FaultsOf(geometry);
  EXPECT_TRUE(faults.overlaps.empty()) << faults.overlaps.size() << " texts over others:" << Listed(faults.overlaps);
  EXPECT_TRUE(faults.struck.empty()) << faults.struck.size() << " texts struck:" << Listed(faults.struck);
  // The stem matches both "etichetta" and "etichette" anywhere in the SVG, so any drawn text
  // holding such a word would fail here as well.
  EXPECT_EQ(svg.find("etichett"), std::string::npos) << "a label found no room";
}

// GoogleTest builds a fresh fixture for each test, so no two tests share directory_. Within one
// test each drawing goes to the same drawn.svg and is read back before the next.
class ReadableDrawing : public ::testing::Test {
 protected:
  std::string Drawn(const std::string& file, int loadCase) {
    const std::string svg = (directory_.path() / "drawn.svg").string();
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_EQ(RunFrameDrawing(file, loadCase, svg), 0);
    return ReadFileBytes(svg);
  }
  ScopedTempDir directory_;
};

TEST_F(ReadableDrawing, RealisticFrames) {
  for (const NamedFrame& frame : RealisticFrames()) {
    SCOPED_TRACE(frame.name);
    const std::string file = (directory_.path() / "FRAME.QDX").string();
    WriteFileBytes(file, InputDataFileBytes(frame.model));
    ExpectReadable(Drawn(file, frame.loadCase));
  }
}

TEST_F(ReadableDrawing, TheExamplesInEveryLoadCase) {
  for (const char* name : {"PORTAL.QDX", "TWOSTORY.QDX", "WINKLER.QDX"}) {
    const std::string file = std::string(QDX_SOURCE_DIR) + "/examples/" + name;
    // Runs from 0 up to and including the count, so a file with two load cases is drawn three
    // times.
    for (int loadCase = 0; loadCase <= ReadInputDataFile(file).loadCaseCount(); ++loadCase) {
      SCOPED_TRACE(std::string(name) + " case " + std::to_string(loadCase));
      ExpectReadable(Drawn(file, loadCase));
    }
  }
}

TEST_F(ReadableDrawing, OddFramesToo) {
  for (const NamedFrame& frame : OddFrames()) {
    SCOPED_TRACE(frame.name);
    const std::string file = (directory_.path() / "FRAME.QDX").string();
    WriteFileBytes(file, InputDataFileBytes(frame.model));
    // Only overlaps and strikes are looked for here: text sizes, the number of texts and the
    // notice of a label without room do not decide this test.
    const svg_geometry::Faults faults = svg_geometry::FaultsOf(svg_geometry::Parse(Drawn(file, frame.loadCase)));
    EXPECT_TRUE(faults.overlaps.empty()) << Listed(faults.overlaps);
    EXPECT_TRUE(faults.struck.empty()) << Listed(faults.struck);
  }
}

// The reading back finds what covers what: a drawing made the old way, with
// labels put where they fall, fails it.
TEST(SvgGeometry, FindsTextsOverTextsAndLinesThroughTexts) {
  // The two equal texts overlap: the first is centred on 200 and its 13 characters reach past 240,
  // where the second starts. The line at y 100 strikes "Fy" with its baseline at 104, the path at
  // x 350 strikes the "7" that starts at 349, and the dot reaches x 14.5, over the "3" that starts
  // at 12.
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\" viewBox=\"0 0 400 200\" "
      "font-family=\"DejaVu Sans Mono, monospace\">\n"
      "<line x1=\"0\" y1=\"100\" x2=\"400\" y2=\"100\" stroke=\"#000000\" stroke-width=\"2.5\"/>\n"
      "<text x=\"10\" y=\"104\" font-size=\"12\" text-anchor=\"start\">Fy = -50 kN</text>\n"
      "<text x=\"200\" y=\"50\" font-size=\"12\" text-anchor=\"middle\">py = -25 kN/m</text>\n"
      "<text x=\"240\" y=\"52\" font-size=\"12\" text-anchor=\"start\">py = -25 kN/m</text>\n"
      "<text x=\"300\" y=\"20\" font-size=\"12\" text-anchor=\"end\">&lt;ok&gt;</text>\n"
      "<path d=\"M350 0 L350 200\" stroke=\"#000000\" stroke-width=\"1\"/>\n"
      "<text x=\"349\" y=\"150\" font-size=\"12\" text-anchor=\"start\">7</text>\n"
      "<circle cx=\"10\" cy=\"30\" r=\"4.5\"/>\n"
      "<text x=\"12\" y=\"34\" font-size=\"12\" text-anchor=\"start\">3</text>\n"
      "<text x=\"100\" y=\"180\" font-size=\"8\" text-anchor=\"start\">piccolo</text>\n"
      "</svg>\n";
  const svg_geometry::Geometry geometry = svg_geometry::Parse(svg);
  ASSERT_EQ(geometry.texts.size(), 7u);
  EXPECT_EQ(geometry.texts[3].text, "<ok>");
  // The entities count as one character each, so this end-anchored text of four characters at size
  // 12 begins that width to the left of 300.
  EXPECT_NEAR(geometry.texts[3].box.minX, 300 - 4 * 12 * svg_geometry::kAdvance, 1e-9);
  const svg_geometry::Faults faults = svg_geometry::FaultsOf(geometry);
  EXPECT_EQ(faults.overlaps, std::vector<std::string>{"\"py = -25 kN/m\" and \"py = -25 kN/m\""});
  EXPECT_EQ(faults.struck.size(), 3u) << Listed(faults.struck);  // "Fy", "7" and "3"
  EXPECT_DOUBLE_EQ(geometry.texts[6].size, 8);
}

// A drawing as the program made it before labels were placed (the 12-bay
// shed and the tower): the check finds their faults.
TEST(SvgGeometry, TheDrawingsOfBeforeFail) {
  for (const char* name : {"shed_before.svg", "tower_before.svg"}) {
    SCOPED_TRACE(name);
    const std::string svg = ReadFileBytes(std::string(QDX_SOURCE_DIR) + "/tests/draw/fixtures/" + name);
    const svg_geometry::Faults faults = svg_geometry::FaultsOf(svg_geometry::Parse(svg));
    // The two kinds of fault are added, so neither has to reach the limit on its own. Redrawing
    // the fixtures with the present program would take away the faults this test counts on.
    EXPECT_GT(faults.overlaps.size() + faults.struck.size(), 10u);
  }
}

}  // namespace
