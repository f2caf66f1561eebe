// The red lines under the picture: what the frame check finds (all but the
// stability rule) that touches what the picture shows, in the check's words.
#include "draw/check_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "check/check_fixtures.h"
#include "check/frame_check.h"
#include "console/cp437.h"
#include "draw/draw_command.h"
#include "draw/svg_writer.h"
#include "draw_test_frames.h"
#include "model/input_data_file.h"
#include "support/temp_dir.h"

namespace {

// A portal with a member to a missing node and, in both load cases, a load
// on a missing node; a node at the point of another, and a member from a
// node to itself.
FrameModel DanglingPortal() {
  FrameModel model = PortalOf("Portale", 6, 4);
  model.members.Append({"3", "9", "T", "1", "", ""});
  model.nodes.Append({"6", "4", "000", ""});
  model.members.Append({"5", "5", "T", "1", "", ""});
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

// Every finding of the check but the stability one, in its words and in its
// order, but for those about the loads of the cases not drawn.
TEST_F(ReferenceNotesOfAFile, WhatTheCheckFindsInItsWordsForTheFrameAndTheCaseDrawn) {
  const std::vector<Finding> all = CheckAllButStability(model_, lines_);
  const auto about = [&all](const std::string& words) {
    for (const Finding& finding : all) {
      if (finding.message.find(words) != std::string::npos) return "riga " + std::to_string(finding.line) + ": " + Cp437(finding.message);
    }
    return std::string("no finding about ") + words;
  };
  const std::string member = about("collega il nodo 9");
  const std::string itself = about("con se stesso");
  const std::string samePoint = about("nello stesso punto");
  const std::string firstCase = about("il carico concentrato 3 dello schema di carico 1");
  const std::string secondCase = about("dello schema di carico 2");
  const auto notesOf = [&](int loadCase) {
    std::vector<std::string> texts;
    for (const PictureNote& note : CheckNotes(model_, lines_, loadCase)) texts.push_back(note.text);
    return texts;
  };
  const auto has = [](const std::vector<std::string>& notes, const std::string& note) {
    return std::find(notes.begin(), notes.end(), note) != notes.end();
  };
  for (const int loadCase : {0, 1, 2}) {
    SCOPED_TRACE(loadCase);
    const std::vector<std::string> notes = notesOf(loadCase);
    EXPECT_TRUE(has(notes, member) && has(notes, itself) && has(notes, samePoint)) << member << itself << samePoint;
    EXPECT_EQ(has(notes, firstCase), loadCase == 1);
    EXPECT_EQ(has(notes, secondCase), loadCase == 2);
  }
  EXPECT_EQ(notesOf(1).size() + 1, all.size());  // all but the load of case 2
}

TEST_F(ReferenceNotesOfAFile, TheDrawingListsThemInRedUnderThePicture) {
  ASSERT_EQ(RunFrameDrawing("DANGLING.QDX", 1, "dangling.svg"), 0);
  const std::string svg = ReadFileBytes("dangling.svg");
  for (const PictureNote& note : CheckNotes(model_, lines_, 1)) {
    const std::string colour = note.error ? "#c00000" : "#a06000";
    EXPECT_NE(svg.find("fill=\"" + colour + "\" text-anchor=\"start\">" + SvgText(note.text) + "</text>"), std::string::npos)
        << note.text;
  }
}

// A comma in the heading moves every value after it: the notes say so, as
// --check does, in place of the findings about the moved values.
TEST(CommaNotes, TheCommaLineAndOneNoteInPlaceOfTheCascade) {
  FrameLines lines;
  const FrameModel model = ReadLines(WithLines(FixedPortalLines(), {{1, "P,Q,R"}}), lines);
  std::vector<std::string> texts;
  for (const PictureNote& note : CheckNotes(model, lines, 1)) texts.push_back(note.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       Cp437("riga 1: la riga 1 contiene una virgola: il valore è letto come due"),
                       "riga 1: 15 segnalazioni sui valori che la virgola della riga 1 sposta non sono mostrate: sono "
                       "letti fuori posto",
                   }));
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
