// The red lines under the picture: the frame check's unresolved references
// that touch what the picture shows, in the check's wording.
#include "draw/reference_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "check/frame_check.h"
#include "console/cp437.h"
#include "draw/draw_command.h"
#include "draw/svg_writer.h"
#include "draw_test_frames.h"
#include "model/input_data_file.h"
#include "support/temp_dir.h"

namespace {

// A portal with a member to a missing node and, in both load cases, a load
// on a missing node.
FrameModel DanglingPortal() {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.members.Append({"3", "9", "T", "1", "", ""});
  model.loadCases[1].nodalLoads.Append({7, 10, 0, 0});
  model.loadCases.Append(LoadsOf({{8, 0, -1, 0}}, {}));
  model.maxNodalLoads = 3;
  return model;
}

class ReferenceNotesOfAFile : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes("DANGLING.QDX", InputDataFileBytes(DanglingPortal()));
    model_ = ReadInputDataFile("DANGLING.QDX", &lines_);
  }
  ScopedTempDir directory_;
  FrameLines lines_;
  FrameModel model_;
};

TEST_F(ReferenceNotesOfAFile, OnlyTheFrameAndTheLoadsOfTheCaseDrawn) {
  const std::vector<Finding> all = CheckReferences(model_, lines_);
  ASSERT_EQ(all.size(), 3u);  // the member, the load of case 1, the load of case 2
  const auto notesOf = [&](int loadCase) {
    std::vector<std::string> texts;
    for (const PictureNote& note : ReferenceNotes(model_, lines_, loadCase)) texts.push_back(note.text);
    return texts;
  };
  const auto lineOf = [](const Finding& finding) {
    return "riga " + std::to_string(finding.line) + ": " + Cp437(finding.message);
  };
  EXPECT_EQ(notesOf(0), std::vector<std::string>{lineOf(all[0])});
  EXPECT_EQ(notesOf(1), (std::vector<std::string>{lineOf(all[0]), lineOf(all[1])}));
  EXPECT_EQ(notesOf(2), (std::vector<std::string>{lineOf(all[0]), lineOf(all[2])}));
}

TEST_F(ReferenceNotesOfAFile, TheDrawingListsThemInRedUnderThePicture) {
  ASSERT_EQ(RunFrameDrawing("DANGLING.QDX", 1, "dangling.svg"), 0);
  const std::string svg = ReadFileBytes("dangling.svg");
  for (const PictureNote& note : ReferenceNotes(model_, lines_, 1)) {
    EXPECT_NE(svg.find("fill=\"#c00000\" text-anchor=\"start\">" + SvgText(note.text) + "</text>"), std::string::npos)
        << note.text;
  }
}

TEST(NotesOfFindings, UnicodeBecomesCodePageAndQuotedFileBytesStayAsTheyAre) {
  const std::vector<PictureNote> notes = NotesOfFindings({
      {12, FindingLevel::error, "l'asta 4 collega il nodo \"\x82\", che non è un numero"},
      {0, FindingLevel::warning, "avviso senza riga"},
  });
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].text, "riga 12: l'asta 4 collega il nodo \"\x82\", che non \x8A un numero");
  EXPECT_TRUE(notes[0].error);
  EXPECT_EQ(notes[1].text, "avviso senza riga");
  EXPECT_FALSE(notes[1].error);
}

}  // namespace
