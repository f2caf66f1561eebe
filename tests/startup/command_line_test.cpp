/*
 * Checks how the words of a command line become a run mode with its files and options, or an error
 * text. Parse stands in for main: it puts the program's name first and hands ParseCommandLine an
 * argv like the one a process gets. An empty error means the words were accepted, so the tests
 * check it before they rely on the rest of the result. The tests go from accepted forms and their
 * defaults to refused ones, then to the editor's file, which must exist on disk, and the help
 * texts.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// `words` is a copy, which keeps the characters that argv points to alive during the call. The
// program's name goes in before any pointer is taken, because an insertion moves the strings.
CommandLineResult Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "qdxedit");
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  // As in main, argv ends with a null pointer that argc does not count.
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, WaysOfUse) {
  // No words at all is a valid use: the editor without a file.
  EXPECT_EQ(Parse({}).commandLine.mode, RunMode::editor);
  EXPECT_EQ(Parse({"--help"}).commandLine.mode, RunMode::help);
  EXPECT_EQ(Parse({"-h"}).commandLine.mode, RunMode::help);
  EXPECT_EQ(Parse({"--version"}).commandLine.mode, RunMode::version);

  const auto check = Parse({"--check", "A.QDX", "b.qdx"});
  ASSERT_EQ(check.error, "");
  EXPECT_EQ(check.commandLine.mode, RunMode::check);
  EXPECT_EQ(check.commandLine.files, (std::vector<std::string>{"A.QDX", "b.qdx"}));

  // Case 0 is accepted with --draw, while --solve refuses it in the Refusals test.
  const auto draw = Parse({"--draw", "A.QDX", "--case", "0", "-o", "a.svg"});
  ASSERT_EQ(draw.error, "");
  EXPECT_EQ(draw.commandLine.mode, RunMode::draw);
  EXPECT_EQ(draw.commandLine.files, std::vector<std::string>{"A.QDX"});
  EXPECT_EQ(draw.commandLine.loadCase, 0);
  EXPECT_EQ(draw.commandLine.output, "a.svg");

  // Without options --draw takes case 1 and the output "-".
  const auto drawDefaults = Parse({"--draw", "A.QDX"});
  EXPECT_EQ(drawDefaults.commandLine.loadCase, 1);
  EXPECT_EQ(drawDefaults.commandLine.output, "-");
  EXPECT_FALSE(drawDefaults.commandLine.results);

  const auto results = Parse({"--draw", "A.QDX", "--case", "2", "--results", "-o", "r.svg"});
  ASSERT_EQ(results.error, "");
  EXPECT_EQ(results.commandLine.mode, RunMode::draw);
  EXPECT_TRUE(results.commandLine.results);
  EXPECT_EQ(results.commandLine.loadCase, 2);
  EXPECT_EQ(results.commandLine.output, "r.svg");

  const auto solve = Parse({"--solve", "A.QDX", "--case", "2", "--csv", "--poisson", "0.3", "-o", "a.csv"});
  ASSERT_EQ(solve.error, "");
  EXPECT_EQ(solve.commandLine.mode, RunMode::solve);
  EXPECT_EQ(solve.commandLine.files, std::vector<std::string>{"A.QDX"});
  EXPECT_TRUE(solve.commandLine.loadCaseGiven);
  EXPECT_EQ(solve.commandLine.loadCase, 2);
  EXPECT_TRUE(solve.commandLine.csv);
  // An exact comparison: the parsed text must give the same double as the literal 0.3.
  EXPECT_EQ(solve.commandLine.poisson, 0.3);
  EXPECT_EQ(solve.commandLine.output, "a.csv");

  // Whether --case was given is kept apart from its number, so a missing option can be told from
  // one that names a case.
  const auto solveDefaults = Parse({"--solve", "A.QDX"});
  EXPECT_FALSE(solveDefaults.commandLine.loadCaseGiven);
  EXPECT_FALSE(solveDefaults.commandLine.csv);
  EXPECT_EQ(solveDefaults.commandLine.poisson, 0.2);
}

TEST(CommandLine, FileNamesAfterDoubleDash) {
  // After "--" a word that starts with dashes is a file name; without it, "--strano.QDX" would be
  // read as an option.
  const auto check = Parse({"--check", "--", "--strano.QDX"});
  ASSERT_EQ(check.error, "");
  EXPECT_EQ(check.commandLine.files, std::vector<std::string>{"--strano.QDX"});
}

TEST(CommandLine, Refusals) {
  // The reasons vary: unknown options, a missing or surplus file, two modes at once, an option
  // that belongs to another mode, an option without its value, and values out of range or badly
  // written. Poisson's ratio must stay below 0.5, and "0,3" fails because the decimal sign is a
  // point. Results cannot be drawn for case 0.
  const std::vector<std::vector<std::string>> refused = {
      {"--nonesiste"},
      {"-x"},
      {"FILE.QDX"},
      {"--check"},
      {"--draw"},
      {"--draw", "A.QDX", "B.QDX"},
      {"--check", "--draw", "A.QDX"},
      {"--check", "A.QDX", "--case", "2"},
      {"--draw", "A.QDX", "--case", "-1"},
      {"--draw", "A.QDX", "--case", "1.5"},
      {"--draw", "A.QDX", "--case"},
      {"--draw", "A.QDX", "-o"},
      {"--solve"},
      {"--solve", "A.QDX", "B.QDX"},
      {"--solve", "--draw", "A.QDX"},
      {"--solve", "A.QDX", "--case", "0"},
      {"--solve", "A.QDX", "--poisson", "0.5"},
      {"--solve", "A.QDX", "--poisson", "0,3"},
      {"--solve", "A.QDX", "--poisson"},
      {"--check", "A.QDX", "--csv"},
      {"--draw", "A.QDX", "--poisson", "0.3"},
      {"--results", "A.QDX"},
      {"--check", "A.QDX", "--results"},
      {"--solve", "A.QDX", "--results"},
      {"--draw", "A.QDX", "--case", "0", "--results"},
  };
  for (const auto& words : refused) {
    std::string joined;
    for (const auto& word : words) joined += word + " ";
    // Only the presence of an error is checked; its wording is free here.
    EXPECT_NE(Parse(words).error, "") << joined;
  }
}

// The editor takes one file, which must be there.
TEST(CommandLine, TheEditorOpensOneExistingFile) {
  ScopedTempDir directory;
  // An empty file will do: parsing asks whether the name exists, not what the file holds.
  WriteFileBytes("A.QDX", "");
  const auto editor = Parse({"A.QDX"});
  ASSERT_EQ(editor.error, "");
  EXPECT_EQ(editor.commandLine.mode, RunMode::editor);
  EXPECT_EQ(editor.commandLine.files, std::vector<std::string>{"A.QDX"});
  EXPECT_EQ(Parse({"MANCA.QDX"}).error, "file non trovato: MANCA.QDX");
  // The name given twice does exist, so this refusal comes from the number of files and not from a
  // missing one.
  EXPECT_EQ(Parse({"A.QDX", "A.QDX"}).error, "l'editor apre un solo file: A.QDX");
  // rfind with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(UsageLine().rfind("Uso: qdxedit [FILE.QDX | ", 0), 0U);
}

TEST(CommandLine, HelpAndVersionTexts) {
  // The editor opens one file at most, as its usage says.
  EXPECT_EQ(HelpText().substr(0, HelpText().find('\n')), "Uso: qdxedit [OPZIONE]... [FILE.QDX]");
  EXPECT_NE(HelpText().find("--check"), std::string::npos);
  EXPECT_NE(HelpText().find("--draw"), std::string::npos);
  EXPECT_NE(HelpText().find("--solve"), std::string::npos);
  EXPECT_NE(HelpText().find("--poisson"), std::string::npos);
  EXPECT_EQ(VersionText().rfind("qdxedit ", 0), 0u);
  EXPECT_EQ(VersionText().back(), '\n');
}

}  // namespace
