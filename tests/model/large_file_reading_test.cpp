// A large file is read while the pages of its bytes behind the reading are
// given back: what it reads as, its lines and its refusals are those of the
// same bytes read in memory.
#include <gtest/gtest.h>

#include <string>

#include "model/input_data_file.h"
#include "model/value_lines.h"
#include "sample_frames.h"
#include "support/temp_dir.h"

namespace {

// Some megabytes of frame, with Winkler members and springs throughout, so
// that values of every kind stand at the edges of the pages given back.
FrameModel LargeFrame() {
  FrameModel model = SampleFrame();
  for (int i = 4; i <= 60000; ++i) {
    model.nodes.Append({std::to_string(i % 97) + ".25", std::to_string(i / 97), i % 7 == 0 ? "1C1" : "011",
                        i % 7 == 0 ? "12500" : ""});
    const bool winkler = i % 3 == 0;
    model.members.Append({std::to_string(i), std::to_string(i - 1), winkler ? "W" : "T", "2", winkler ? ".8" : "",
                          winkler ? "3" : ""});
  }
  return model;
}

bool SameLines(const FrameLines& a, const FrameLines& b) {
  for (int i = 1; i <= static_cast<int>(a.members.size()); ++i) {
    if (a.member(i).subgradeModulus != b.member(i).subgradeModulus || a.member(i).section != b.member(i).section) {
      return false;
    }
  }
  return a.nodes.size() == b.nodes.size() && a.members.size() == b.members.size() &&
         a.loadCase(2).nodalCount == b.loadCase(2).nodalCount && a.commaLines == b.commaLines;
}

TEST(LargeFileReading, ReadsAsTheSameBytesInMemory) {
  const ScopedTempDir directory;
  const std::string bytes = InputDataFileBytes(LargeFrame());
  ASSERT_GT(bytes.size(), std::size_t{2} << 20);
  WriteFileBytes("GRANDE.QDX", bytes);
  FrameLines fromFile;
  FrameLines inMemory;
  EXPECT_EQ(ReadInputDataFile("GRANDE.QDX", &fromFile), ParseInputDataFile(bytes, "GRANDE.QDX", &inMemory));
  EXPECT_TRUE(SameLines(fromFile, inMemory));
  EXPECT_EQ(ReadInputDataFile("GRANDE.QDX"), ParseInputDataFile(bytes, "GRANDE.QDX"));
}

// The refusal looks back at the values before the stop, far behind it.
TEST(LargeFileReading, IsRefusedAsTheSameBytesInMemory) {
  const ScopedTempDir directory;
  std::string bytes = InputDataFileBytes(LargeFrame());
  const std::size_t shape = bytes.find("\r\n21000\r\nR\r\n") + 9;
  ASSERT_EQ(bytes[shape], 'R');
  bytes[shape] = 'r';  // written with two values, read with three
  WriteFileBytes("GRANDE.QDX", bytes);
  std::string fromFile = "(read)";
  std::string inMemory = "(read)";
  try {
    ReadInputDataFile("GRANDE.QDX");
  } catch (const InputDataRefusal& refusal) {
    fromFile = RefusalText(refusal);
  }
  try {
    ParseInputDataFile(bytes, "GRANDE.QDX");
  } catch (const InputDataRefusal& refusal) {
    inMemory = RefusalText(refusal);
  }
  EXPECT_EQ(fromFile, inMemory);
  EXPECT_EQ(fromFile.rfind("GRANDE.QDX:", 0), 0U) << fromFile;
  EXPECT_NE(fromFile.find("la forma \"r\""), std::string::npos) << fromFile;
}

}  // namespace
