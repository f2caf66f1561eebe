// The README shows the end of a report of --solve: it must be what the
// command it gives prints today.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "solve/solve_command.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The indented lines after the line that gives `command`, unindented.
std::vector<std::string> ExcerptAfter(const std::string& readme, const std::string& command) {
  const std::vector<std::string> lines = LinesOf(readme);
  std::vector<std::string> excerpt;
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find(command) == std::string::npos) ++at;
  for (++at; at < lines.size() && lines[at].empty(); ++at) {
  }
  for (; at < lines.size() && (lines[at].empty() || lines[at].starts_with("    ")); ++at)
    excerpt.push_back(lines[at].empty() ? "" : lines[at].substr(4));
  while (!excerpt.empty() && excerpt.back().empty()) excerpt.pop_back();
  return excerpt;
}

// The residual's line holds rounding errors, which change with the compiler's
// choices: its form, and each sum near zero.
bool SameResidual(const std::string& shown, const std::string& printed) {
  static const std::regex form(R"(  residuo \(somma\): Fx (\S+) kN, Fy (\S+) kN, Mz (\S+) kN·m)");
  for (const std::string* line : {&shown, &printed}) {
    std::smatch sums;
    if (!std::regex_match(*line, sums, form)) return false;
    for (int i = 1; i <= 3; ++i)
      if (!(std::fabs(std::strtod(sums[i].str().c_str(), nullptr)) < 1e-9)) return false;
  }
  return true;
}

TEST(ReadmeSolveReport, IsTheEndOfWhatTheCommandPrintsToday) {
  const std::vector<std::string> shown = ExcerptAfter(ReadFileBytes(std::string(QDX_SOURCE_DIR) + "/README.md"),
                                                      "(`qdxedit --solve examples/PORTAL.QDX --case 2`");
  ASSERT_GT(shown.size(), 5u);
  ScopedTempDir directory;
  const std::string report = (directory.path() / "portale.txt").string();
  ASSERT_EQ(RunFrameSolve({std::string(QDX_SOURCE_DIR) + "/examples/PORTAL.QDX", 2, false, kDefaultPoisson, report}), 0);
  std::vector<std::string> printed = LinesOf(ReadFileBytes(report));
  ASSERT_GE(printed.size(), shown.size());
  printed.erase(printed.begin(), printed.end() - static_cast<std::ptrdiff_t>(shown.size()));
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i], printed[i]) << "README line " << i + 1;
  EXPECT_TRUE(SameResidual(shown.back(), printed.back())) << shown.back() << "\n" << printed.back()
      << "\nrun it again: build/qdxedit --solve examples/PORTAL.QDX --case 2";
}

}  // namespace
