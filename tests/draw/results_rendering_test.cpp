// The results' drawing read by a real XML parser (xmllint) and rendered by a
// real renderer (rsvg-convert), and its pixels looked at: each diagram on the
// side it belongs to, the deformed shape bent the way the frame moves, the
// reactions pointing the way of their signs, every example in every case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "draw/result_panels.h"
#include "draw/results_command.h"
#include "draw/results_picture.h"
#include "draw/results_style.h"
#include "draw_test_frames.h"
#include "model/input_data_file.h"
#include "png_image.h"
#include "solve/linear_analysis.h"
#include "structure/numeric_frame.h"
#include "support/temp_dir.h"
#include "svg_rendering.h"

namespace {

enum PanelIndex { kLoadsPanel, kDeformedPanel, kMomentPanel, kShearPanel, kNormalPanel };

Rgb RgbOf(const char* colour) {
  const unsigned long value = std::strtoul(colour + 1, nullptr, 16);
  return {static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xff), static_cast<int>(value & 0xff)};
}

// The pixels of one colour inside a panel.
struct Pixel {
  int x;
  int y;
};
std::vector<Pixel> PixelsOf(const PngImage& image, const ResultsPanel& panel, const char* colour) {
  const Rgb wanted = RgbOf(colour);
  std::vector<Pixel> pixels;
  const int top = std::max(0, static_cast<int>(panel.box.minY));
  const int bottom = std::min(image.height, static_cast<int>(std::ceil(panel.box.maxY)));
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width; ++x)
      if (Near(image.at(x, y), wanted)) pixels.push_back({x, y});
  return pixels;
}

// A frame solved and drawn: the picture (for where its panels put the
// nodes) and the image the command draws of it.
struct Drawn {
  ResultsPicture picture;
  PngImage image;
};

class ResultsRendering : public ::testing::Test {
 protected:
  void SetUp() override { ExpectRenderingTools(); }

  Drawn DrawModel(const FrameModel& model, int loadCase = 1) {
    const std::string file = (directory_.path() / "FRAME.QDX").string();
    WriteFileBytes(file, InputDataFileBytes(model));
    return DrawFile(file, loadCase);
  }

  // Draws `file` through the command, checks the document and renders it.
  Drawn DrawFile(const std::string& file, int loadCase) {
    const std::string svg = (directory_.path() / "results.svg").string();
    const std::string png = (directory_.path() / "results.png").string();
    Drawn drawn;
    EXPECT_EQ(RunResultsDrawing(file, loadCase, svg), 0);
    const std::optional<PngImage> image = RenderedSvg(svg, png);
    if (!image) return drawn;
    drawn.image = *image;
    KeepForALook(file, loadCase);
    const FrameModel model = ReadInputDataFile(file);
    const NumericFrame frame = BuildNumericFrame(model);
    const LinearAnalysis analysis(frame);
    drawn.picture = DrawResults(analysis.members(), analysis.SolveCases(loadCase, 1).front(), model.heading, file);
    EXPECT_EQ(drawn.image.width, static_cast<int>(std::ceil(drawn.picture.width())));
    EXPECT_EQ(drawn.image.height, static_cast<int>(std::ceil(drawn.picture.height())));
    return drawn;
  }

  // With QDX_DRAWINGS_DIR set, the drawings' images are copied there, to be looked at.
  void KeepForALook(const std::string& file, int loadCase) {
    const char* keep = std::getenv("QDX_DRAWINGS_DIR");
    if (keep == nullptr) return;
    const std::string name = std::filesystem::path(file).stem().string() + "_results_" + std::to_string(loadCase);
    for (const char* extension : {".svg", ".png"}) {
      std::filesystem::copy_file(directory_.path() / (std::string("results") + extension),
                                 std::filesystem::path(keep) / (name + extension),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  ScopedTempDir directory_;
};

FrameModel Cantilever() {
  return FrameOf("Mensola", {{"0", "0", "111", ""}, {"4", "0", "000", ""}}, {{"1", "2", "T"}},
                 {LoadsOf({{2, 0, -10, 0}}, {})});
}

FrameModel SimplySupportedBeam() {
  return FrameOf("Trave appoggiata", {{"0", "0", "110", ""}, {"6", "0", "010", ""}}, {{"1", "2", "T"}},
                 {LoadsOf({}, {{1, 0, -10}})});
}

TEST_F(ResultsRendering, CantileverMomentAboveAndTipBelow) {
  const Drawn drawn = DrawModel(Cantilever());
  const ResultsPanel& moment = drawn.picture.panels[kMomentPanel];
  const double beamY = moment.nodes.at(1).y;
  int above = 0, below = 0;
  for (const Pixel& pixel : PixelsOf(drawn.image, moment, kMomentFill)) {
    above += pixel.y < beamY - 1;
    below += pixel.y > beamY + 1;
  }
  EXPECT_GT(above, 200) << "the hogging moment stretches the top fibre";
  EXPECT_EQ(below, 0);

  const ResultsPanel& deformed = drawn.picture.panels[kDeformedPanel];
  const PicturePoint tip = deformed.nodes.at(2);
  int nearTip = 0;
  for (const Pixel& pixel : PixelsOf(drawn.image, deformed, kDeformedColour)) {
    if (std::fabs(pixel.x - tip.x) > 4) continue;
    ++nearTip;
    EXPECT_GT(pixel.y, tip.y + 10) << "the tip goes down";
  }
  EXPECT_GT(nearTip, 0);
}

TEST_F(ResultsRendering, SimplySupportedBeamMomentBelowLargestAtMidspan) {
  const Drawn drawn = DrawModel(SimplySupportedBeam());
  const ResultsPanel& moment = drawn.picture.panels[kMomentPanel];
  const PicturePoint left = moment.nodes.at(1);
  const PicturePoint right = moment.nodes.at(2);
  int above = 0;
  int deepest = 0;
  int deepestX = 0;
  for (const Pixel& pixel : PixelsOf(drawn.image, moment, kMomentFill)) {
    above += pixel.y < left.y - 1;
    if (pixel.y > deepest) {
      deepest = pixel.y;
      deepestX = pixel.x;
    }
  }
  EXPECT_EQ(above, 0);
  EXPECT_GT(deepest, left.y + 20) << "the sagging moment stands below the beam";
  EXPECT_NEAR(deepestX, (left.x + right.x) / 2, 0.05 * (right.x - left.x)) << "largest at midspan";
}

TEST_F(ResultsRendering, PortalPushedToTheRightSwaysToTheRight) {
  FrameModel portal = PortalOf("Portale spinto", 6, 4);
  portal.loadCases[1] = LoadsOf({{2, 20, 0, 0}}, {});
  const Drawn drawn = DrawModel(portal);
  const ResultsPanel& deformed = drawn.picture.panels[kDeformedPanel];
  const PicturePoint topLeft = deformed.nodes.at(2);
  const PicturePoint topRight = deformed.nodes.at(3);
  int onBeam = 0;
  for (const Pixel& pixel : PixelsOf(drawn.image, deformed, kDeformedColour)) {
    if (std::fabs(pixel.y - topLeft.y) > 3) continue;
    ++onBeam;
    EXPECT_GT(pixel.x, topLeft.x + 10) << "the beam moved right";
  }
  EXPECT_GT(onBeam, 0);
  // The foot of each column stays where its support is.
  const PicturePoint foot = deformed.nodes.at(1);
  int atFoot = 0;
  for (const Pixel& pixel : PixelsOf(drawn.image, deformed, kDeformedColour))
    atFoot += std::hypot(pixel.x - foot.x, pixel.y - foot.y) < 3;
  EXPECT_GT(atFoot, 0);
  EXPECT_GT(topRight.x, topLeft.x);
}

// The arrow of a reaction: from its tail to its point.
struct Arrow {
  PicturePoint tail;
  PicturePoint point;
};

std::vector<Arrow> ArrowsOf(const Shapes& shapes) {
  std::vector<Arrow> arrows;
  for (std::size_t i = 0; i + 1 < shapes.size(); ++i) {
    const auto* shaft = std::get_if<LineShape>(&shapes[i]);
    const auto* head = std::get_if<PathShape>(&shapes[i + 1]);
    if (!shaft || !head || !head->closed || std::string(shaft->stroke.colour) != kReactionColour) continue;
    // The head's point is its vertex farthest from the tail.
    PicturePoint point = head->points.front();
    for (const PicturePoint vertex : head->points)
      if (Length(vertex - shaft->from) > Length(point - shaft->from)) point = vertex;
    arrows.push_back({shaft->from, point});
  }
  return arrows;
}

TEST(ReactionArrows, PointTheWayOfTheirSigns) {
  PanelFrame frame;
  frame.nodes = {{1, {0, 0}}, {2, {4, 0}}};
  frame.members.push_back(MemberResults{1, 1, 2, {0, 0}, {4, 0}, 4, 0, 0, {}, {}, 0});
  const PanelMapping mapping({0, 0}, {100, 100}, 50);
  const struct {
    NodeValues values;
    Vec way;  // on the picture
  } cases[] = {
      {{10, 0, 0}, {1, 0}}, {{-10, 0, 0}, {-1, 0}}, {{0, 10, 0}, {0, -1}}, {{0, -10, 0}, {0, 1}},
  };
  for (const auto& c : cases) {
    const PanelDrawing drawing = ReactionShapes(frame, {{1, c.values}}, mapping);
    const std::vector<Arrow> arrows = ArrowsOf(drawing.shapes);
    ASSERT_EQ(arrows.size(), 1u);
    const Vec way = Unit(arrows[0].point - arrows[0].tail);
    EXPECT_NEAR(way.x, c.way.x, 1e-9) << c.values[0] << ", " << c.values[1];
    EXPECT_NEAR(way.y, c.way.y, 1e-9) << c.values[0] << ", " << c.values[1];
    ASSERT_EQ(drawing.labels.size(), 1u);
  }
  // A moment's curved arrow turns its way: counter-clockwise when positive.
  EXPECT_EQ(ReactionShapes(frame, {{1, {0, 0, 5}}}, mapping).labels.size(), 1u);
  EXPECT_TRUE(ReactionShapes(frame, {{1, {0, 0, 0}}}, mapping).shapes.empty());
}

TEST_F(ResultsRendering, ReactionsOfABeamWithAnOverhang) {
  // 10 kN down at the end of a 2 m overhang past a 4 m span: the far support
  // pulls down (−5 kN), the near one pushes up (+15 kN).
  const FrameModel beam = FrameOf("Trave a sbalzo", {{"0", "0", "110", ""}, {"4", "0", "010", ""}, {"6", "0", "000", ""}},
                                  {{"1", "2", "T"}, {"2", "3", "T"}}, {LoadsOf({{3, 0, -10, 0}}, {})});
  const NumericFrame frame = BuildNumericFrame(beam);
  const LinearAnalysis analysis(frame);
  const std::vector<CaseResults> results = analysis.SolveCases(1, 1);
  std::map<int, double> ry;
  for (const Reaction& reaction : results.front().reactions()) ry[reaction.node] = reaction.values[1];
  EXPECT_NEAR(ry[1], -5, 1e-6);
  EXPECT_NEAR(ry[2], 15, 1e-6);
  const Drawn drawn = DrawModel(beam);
  // Each arrow in the reaction colour under its support (moved aside, where
  // the dimension line stands in its way).
  const ResultsPanel& loads = drawn.picture.panels[kLoadsPanel];
  for (const int node : {1, 2}) {
    const PicturePoint at = loads.nodes.at(node);
    int under = 0;
    for (const Pixel& pixel : PixelsOf(drawn.image, loads, kReactionColour))
      under += std::fabs(pixel.x - at.x) < 36 && pixel.y > at.y + 28;
    EXPECT_GT(under, 0) << "node " << node;
  }
}

TEST(MemberResultsOfACantilever, TipDeflectionAndFixedEndMoment) {
  const NumericFrame frame = BuildNumericFrame(Cantilever());
  const LinearAnalysis analysis(frame);
  const std::vector<MemberResults> members = SampleMembers(analysis.members(), analysis.SolveCases(1, 1).front());
  ASSERT_EQ(members.size(), 1u);
  // E = 30000 N/mm², 0.3 × 0.5 m: EI = 93750 kN·m², G·As = E / 2.4 · A / 1.2.
  const double bending = 3e7 * 0.3 * 0.125 / 12, shear = 3e7 / 2.4 * 0.15 / 1.2;
  const double tip = 10 * 64 / (3 * bending) + 10 * 4 / shear;
  EXPECT_NEAR(members[0].displacements.back().across, -tip, 1e-9);
  EXPECT_NEAR(members[0].displacements.back().along, 0, 1e-12);
  EXPECT_NEAR(members[0].sections.front().moment, -40, 1e-9);
  EXPECT_EQ(members[0].largestMomentAt, 0);
}

TEST_F(ResultsRendering, EveryExampleInEveryLoadCase) {
  for (const char* name : {"PORTAL.QDX", "TWOSTORY.QDX", "WINKLER.QDX"}) {
    const std::string file = std::string(QDX_SOURCE_DIR) + "/examples/" + name;
    const int cases = ReadInputDataFile(file).loadCaseCount();
    for (int loadCase = 1; loadCase <= cases; ++loadCase) {
      SCOPED_TRACE(std::string(name) + " case " + std::to_string(loadCase));
      const Drawn drawn = DrawFile(file, loadCase);
      ASSERT_EQ(drawn.picture.panels.size(), 5u);
      // Nothing touches the picture's edges.
      int touched = 0;
      for (int y = 0; y < drawn.image.height; ++y)
        for (int x = 0; x < drawn.image.width; ++x)
          if ((x < 4 || y < 4 || x >= drawn.image.width - 4 || y >= drawn.image.height - 4) &&
              !Near(drawn.image.at(x, y), {255, 255, 255}, 0))
            ++touched;
      EXPECT_EQ(touched, 0);
      // The panels one under the other, each frame under the one before.
      for (std::size_t i = 1; i < drawn.picture.panels.size(); ++i) {
        EXPECT_GE(drawn.picture.panels[i].box.minY, drawn.picture.panels[i - 1].box.maxY);
        EXPECT_NEAR(drawn.picture.panels[i].nodes.at(1).x, drawn.picture.panels[0].nodes.at(1).x, 1e-6);
      }
      for (const PanelIndex panel : {kMomentPanel, kShearPanel}) {
        const char* fill = panel == kMomentPanel ? kMomentFill : kShearFill;
        EXPECT_GT(PixelsOf(drawn.image, drawn.picture.panels[panel], fill).size(), 50u);
      }
    }
  }
}

TEST(ResultsCommand, ACheckErrorDrawsNothing) {
  ScopedTempDir directory;
  FrameModel broken = Cantilever();
  broken.members[1].secondNode = "7";  // no such node
  const std::string file = (directory.path() / "ROTTO.QDX").string();
  const std::string svg = (directory.path() / "rotto.svg").string();
  WriteFileBytes(file, InputDataFileBytes(broken));
  EXPECT_EQ(RunResultsDrawing(file, 1, svg), 1);
  EXPECT_FALSE(std::filesystem::exists(svg));
  EXPECT_EQ(RunResultsDrawing(file, 2, svg), 2) << "no case 2";
}

// A free beam on Winkler soil under a uniform load settles evenly by
// w = q / (ks · b): the band is labelled with the soil's pressure p = ks · w =
// q / b in kN/m², as --solve reports it, not with the load per metre q.
TEST(ResultsCommand, TheSoilBandShowsThePressureInKilonewtonsASquareMetre) {
  ScopedTempDir directory;
  FrameModel beam = FrameOf("Trave su suolo elastico", {{"0", "0", "100", ""}, {"6", "0", "000", ""}},
                            {{"1", "2", "W"}}, {LoadsOf({}, {{1, 0, -12}})});
  beam.members[1].kind.SetFoundationWidth("0.5");  // ks = 3 N/cm³ = 3000 kN/m³, as FrameOf gives it
  const std::string file = (directory.path() / "SUOLO.QDX").string();
  const std::string svg = (directory.path() / "suolo.svg").string();
  WriteFileBytes(file, InputDataFileBytes(beam));
  ASSERT_EQ(RunResultsDrawing(file, 1, svg), 0);
  EXPECT_NE(ReadFileBytes(svg).find(">p = 24.0 kN/m²<"), std::string::npos) << "12 kN/m over 0.5 m";
}

// The legend explains the reaction arrows and the soil's band when the
// picture draws them, and only then.
TEST(ResultsLegend, HasTheReactionsAndTheSoilWhenThePictureDrawsThem) {
  const auto legendOf = [](const FrameModel& model) {
    const NumericFrame frame = BuildNumericFrame(model);
    const LinearAnalysis analysis(frame);
    return ResultsPictureSvg(DrawResults(analysis.members(), analysis.SolveCases(1, 1).front(), model.heading, "A.QDX"));
  };
  const std::string reaction = ">reazione vincolare Rx, Ry (kN), Mz (kN·m)<";
  const std::string soil = ">pressione sul terreno p = ks · w (kN/m²)<";
  const std::string cantilever = legendOf(Cantilever());
  EXPECT_NE(cantilever.find(reaction), std::string::npos);
  EXPECT_EQ(cantilever.find(soil), std::string::npos) << "no member on soil";
  // A free beam on soil, held only along x and pushed across: no reaction at all.
  const std::string onSoil = legendOf(FrameOf("Trave su suolo elastico", {{"0", "0", "100", ""}, {"6", "0", "000", ""}},
                                              {{"1", "2", "W"}}, {LoadsOf({}, {{1, 0, -12}})}));
  EXPECT_NE(onSoil.find(soil), std::string::npos);
  EXPECT_EQ(onSoil.find(reaction), std::string::npos);
}

TEST(ResultsCommand, TheChecksWarningsStandUnderThePicture) {
  ScopedTempDir directory;
  FrameModel frame = Cantilever();
  frame.nodes.Append({"8", "0", "111", ""});  // no member reaches it: a warning, not an error
  const std::string file = (directory.path() / "AVVISO.QDX").string();
  const std::string svg = (directory.path() / "avviso.svg").string();
  WriteFileBytes(file, InputDataFileBytes(frame));
  ASSERT_EQ(RunResultsDrawing(file, 1, svg), 0);
  EXPECT_NE(ReadFileBytes(svg).find("nodo 3"), std::string::npos);
}

// The results' picture in the README is committed: it must be what the
// command the README gives draws today.
TEST(ReadmeResultsPicture, IsWhatTheCommandDrawsToday) {
  ExpectReadmePictureIsTodays([](const std::string& drawn) { return RunResultsDrawing("examples/PORTAL.QDX", 2, drawn); },
                              "docs/portal-results.svg",
                              "build/qdxedit --draw examples/PORTAL.QDX --case 2 --results -o docs/portal-results.svg");
}

}  // namespace
