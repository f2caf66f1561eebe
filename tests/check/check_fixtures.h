#pragma once
// Small frames for the check, as the lines of their files.
#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "check/finding.h"
#include "check/frame_check.h"
#include "model/input_data_file.h"
#include "model/sample_frames.h"

// A portal fixed at its feet, with one nodal load: the check finds nothing.
// The comments give the line numbers.
inline std::vector<std::string> FixedPortalLines() {
  return {
      "PORTALE INCASTRATO",                       // 1
      " 4 ", " 3 ", " 0 ", " 1 ",                 // 2-5: nodes, members, crossbeams, sections
      "0", "0", "111",                            // 6-8: node 1
      "0", "3", "000",                            // 9-11: node 2
      "4", "3", "000",                            // 12-14: node 3
      "4", "0", "111",                            // 15-17: node 4
      "21000",                                    // 18
      "R", ".3", ".5",                            // 19-21: section 1
      "1", "2", "T", "1",                         // 22-25: member 1
      "2", "3", "T", "1",                         // 26-29: member 2
      "3", "4", "T", "1",                         // 30-33: member 3
      " 1 ", " 1 ",                               // 34-35: load case 1
      " 2 ", " 10 ", " 0 ", " 0 ",                // 36-39: nodal load 1
      " 2 ", " 0 ", "-12 ",                       // 40-42: member load 1
  };
}

// `lines` with line n (from 1) replaced by each given text.
inline std::vector<std::string> WithLines(std::vector<std::string> lines, const std::map<int, std::string>& changes) {
  for (const auto& [line, text] : changes) lines.at(static_cast<std::size_t>(line - 1)) = text;
  return lines;
}

inline FrameModel ReadLines(const std::vector<std::string>& fileLines, FrameLines& lines) {
  return ParseInputDataFile(FileOf(fileLines), "PROVA.QDX", &lines);
}

inline std::vector<Finding> CheckLines(const std::vector<std::string>& fileLines) {
  FrameLines lines;
  const FrameModel model = ReadLines(fileLines, lines);
  return CheckFrame(model, lines);
}

inline Finding Error(int line, std::string message) { return {line, FindingLevel::error, std::move(message)}; }
inline Finding Warning(int line, std::string message) { return {line, FindingLevel::warning, std::move(message)}; }

inline void PrintTo(const Finding& finding, std::ostream* out) {
  *out << finding.line << (finding.level == FindingLevel::error ? ": errore: " : ": avviso: ") << finding.message;
}
