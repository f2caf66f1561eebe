#pragma once
// What the rendering tests share: colours compared with a tolerance, the
// outside tools (xmllint, rsvg-convert) that read and render a document, and
// the README's committed pictures compared with what the command draws today.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "png_image.h"
#include "support/temp_dir.h"

inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 3) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

inline bool ToolRuns(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// For a fixture's SetUp: the tools must be there, or the test says which is missing.
inline void ExpectRenderingTools() {
  ASSERT_TRUE(ToolRuns("xmllint --version")) << "xmllint is missing (Debian: libxml2-utils)";
  ASSERT_TRUE(ToolRuns("rsvg-convert --version")) << "rsvg-convert is missing (Debian: librsvg2-bin)";
}

// The document `svg` checked by xmllint and rendered by rsvg-convert to
// `png`; nothing, with a failure, when it could not be read back.
inline std::optional<PngImage> RenderedSvg(const std::string& svg, const std::string& png) {
  EXPECT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0) << "not well-formed XML";
  EXPECT_EQ(std::system(("rsvg-convert -f png -o '" + png + "' '" + svg + "'").c_str()), 0) << "not rendered";
  std::string error;
  std::optional<PngImage> image = DecodePng(ReadFileBytes(png), error);
  if (!image) ADD_FAILURE() << error;
  return image;
}

// `draw` (given the output path, run in the source folder as the README's
// command is) must give the committed picture `committed` byte for byte;
// `command` is the README's command that draws it again.
inline void ExpectReadmePictureIsTodays(const std::function<int(const std::string&)>& draw,
                                        const std::string& committed, const std::string& command) {
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path drawn = std::filesystem::temp_directory_path() /
                                      ("qdxedit-readme-" + std::to_string(getpid()) + ".svg");
  std::filesystem::current_path(QDX_SOURCE_DIR);
  const int status = draw(drawn.string());
  std::filesystem::current_path(previous);
  ASSERT_EQ(status, 0);
  const std::string today = ReadFileBytes(drawn);
  std::filesystem::remove(drawn);
  EXPECT_TRUE(today == ReadFileBytes(std::string(QDX_SOURCE_DIR) + "/" + committed))
      << "draw it again: " << command;
}
