// qdxedit --draw: what it writes, and how it refuses.
#include "draw/draw_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "draw_test_frames.h"
#include "model/input_data_file.h"
#include "support/temp_dir.h"

namespace {

// The names in the current directory, sorted.
std::vector<std::string> NamesHere() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DrawCommand : public ::testing::Test {
 protected:
  void SetUp() override { WriteFileBytes("PORTALE.QDX", InputDataFileBytes(PortalOf("Portale", 6, 4))); }

  // Runs the command with standard error caught; its text.
  int Run(const std::string& file, int loadCase, const std::string& output, std::string& errors) {
    int status = 0;
    errors = Caught(stderr, [&] { status = RunFrameDrawing(file, loadCase, output); });
    return status;
  }

  // What `run` writes to `stream` (standard output or error), which a file
  // takes meanwhile.
  template <class Run>
  static std::string Caught(std::FILE* stream, Run run) {
    std::fflush(stream);
    const int saved = dup(fileno(stream));
    std::FILE* caught = std::tmpfile();
    dup2(fileno(caught), fileno(stream));
    run();
    std::fflush(stream);
    dup2(saved, fileno(stream));
    close(saved);
    std::rewind(caught);
    std::string text;
    for (int c; (c = std::fgetc(caught)) != EOF;) text += static_cast<char>(c);
    std::fclose(caught);
    return text;
  }

  ScopedTempDir directory_;
};

TEST_F(DrawCommand, WritesOneSvgDocumentWithTheTitleAndTheLoadsOfTheCase) {
  std::string errors;
  ASSERT_EQ(Run("PORTALE.QDX", 1, "portale.svg", errors), 0);
  EXPECT_EQ(errors, "");
  const std::string svg = ReadFileBytes("portale.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<title>Portale</title>"), std::string::npos);
  EXPECT_NE(svg.find("schema di carico 1 di 1"), std::string::npos);
  EXPECT_NE(svg.find(">Fx = 20 kN<"), std::string::npos);
  EXPECT_NE(svg.find(">py = -12 kN/m<"), std::string::npos);

  ASSERT_EQ(Run("PORTALE.QDX", 0, "vuoto.svg", errors), 0);
  const std::string unloaded = ReadFileBytes("vuoto.svg");
  EXPECT_NE(unloaded.find("senza carichi"), std::string::npos);
  EXPECT_EQ(unloaded.find(">Fx = "), std::string::npos);
}

// The document goes to a file and to standard output as it is made, piece
// by piece: both get the same whole document, here one of many pieces.
TEST_F(DrawCommand, AFileAndStandardOutputGetTheSameWholeDocument) {
  WriteFileBytes("GRIGLIA.QDX", InputDataFileBytes(GridOf("Griglia", 20, 5, 50, 3, -20, 10)));
  std::string errors;
  ASSERT_EQ(Run("GRIGLIA.QDX", 1, "griglia.svg", errors), 0);
  const std::string written = ReadFileBytes("griglia.svg");
  int status = -1;
  const std::string piped = Caught(stdout, [&status] { status = RunFrameDrawing("GRIGLIA.QDX", 1, "-"); });
  EXPECT_EQ(status, 0);
  EXPECT_GT(written.size(), 1000000u);
  EXPECT_TRUE(written == piped) << written.size() << " bytes written, " << piped.size() << " piped";
  EXPECT_EQ(written.rfind("<?xml", 0), 0u);
  EXPECT_EQ(written.substr(written.size() - 7), "</svg>\n");
  EXPECT_EQ(NamesHere(), (std::vector<std::string>{"GRIGLIA.QDX", "PORTALE.QDX", "griglia.svg"}));
}

TEST_F(DrawCommand, RefusesWhatItCannotDrawWithStatusTwoAndWritesNothing) {
  std::string errors;
  EXPECT_EQ(Run("MANCA.QDX", 1, "manca.svg", errors), 2);
  EXPECT_EQ(errors, "MANCA.QDX: errore: File non trovato\n");  // as --check says it
  EXPECT_EQ(Run("PORTALE.QDX", 2, "due.svg", errors), 2);
  EXPECT_EQ(errors, "qdxedit: lo schema di carico 2 non c'\xC3\xA8: il file PORTALE.QDX ne ha 1\n");
  WriteFileBytes("TRONCO.QDX", "Tronco\r\n 3 \r\n");
  EXPECT_EQ(Run("TRONCO.QDX", 1, "tronco.svg", errors), 2);
  EXPECT_EQ(errors, "TRONCO.QDX:2: errore: il numero di nodi è maggiore di quanto il file contiene\n");
  // Nothing was written: no picture, no temporary file left behind.
  EXPECT_EQ(NamesHere(), (std::vector<std::string>{"PORTALE.QDX", "TRONCO.QDX"}));
}

TEST_F(DrawCommand, AnOutputThatCannotBeWrittenIsRefusedAndWhatStoodThereKept) {
  std::string errors;
  EXPECT_EQ(Run("PORTALE.QDX", 1, "nessuna/cartella.svg", errors), 2);
  EXPECT_NE(errors.find("non \xC3\xA8 stato salvato"), std::string::npos) << errors;
  EXPECT_EQ(Run("PORTALE.QDX", 1, "PORTALE.QDX/dentro.svg", errors), 2);  // not a directory
  // The frame's own file is never drawn over, under any of its names.
  const std::string frame = ReadFileBytes("PORTALE.QDX");
  std::filesystem::create_symlink("PORTALE.QDX", "link.svg");
  for (const char* name : {"PORTALE.QDX", "./PORTALE.QDX", "link.svg"}) {
    EXPECT_EQ(Run("PORTALE.QDX", 1, name, errors), 2) << name;
    EXPECT_EQ(errors, "qdxedit: il disegno non va sul file del telaio PORTALE.QDX: scegliere un altro -o\n");
  }
  EXPECT_EQ(ReadFileBytes("PORTALE.QDX"), frame);
  std::filesystem::remove("link.svg");
  // A directory where the picture should go stays as it was.
  std::filesystem::create_directory("vecchio.svg");
  WriteFileBytes("vecchio.svg/dentro", "old");
  EXPECT_EQ(Run("PORTALE.QDX", 1, "vecchio.svg", errors), 2);
  EXPECT_EQ(ReadFileBytes("vecchio.svg/dentro"), "old");
  EXPECT_EQ(NamesHere(), (std::vector<std::string>{"PORTALE.QDX", "vecchio.svg"}));  // no temporary file left
}

}  // namespace
