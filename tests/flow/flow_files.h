#pragma once
// The files of the flow harness: the frames a run starts with, what the
// directory holds, and the round trip every written file must survive.
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "model/input_data_file.h"
#include "support/temp_dir.h"

using DirectoryFiles = std::map<std::string, std::string>;  // name -> bytes

inline DirectoryFiles FilesOf(const std::filesystem::path& directory) {
  DirectoryFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    files[name] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : std::string("<not a regular file>");
  }
  return files;
}

inline bool HasDataFileExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".QDX";
}

inline std::string CrLfJoined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

inline std::vector<std::string> WizardFrameLines() {
  return {"Telaio dal programma", " 2 ", " 1 ", " 1 ", " 1 ", " 0 ", " 0 ", "111", " 4.5 ", " 0 ", "0C1", " 12000 ",
          " 1 ", " 2 ", " 0 ", " 30000 ", "G", " .1 ", " .08 ", " 1.2E-03 ", "1", "2", "W", "1", " .8 ", " 3 ",
          " 1 ", " 1 ", " 2 ", " 0 ", "-12.5 ", " 0 ", "-3 ", " 1 ", " 0 ", " 0 ", " 1 ", " 1 ", " 5 ", "-5 "};
}

// Frames off the main roads, beside the bundled examples. The edit opens all
// of them but the damaged ones at the end, which the reader refuses.
inline DirectoryFiles OddFrames() {
  DirectoryFiles frames;
  // As the wizard writes it: values in the number print form.
  frames["WIZARD.QDX"] = CrLfJoined(WizardFrameLines());
  // Values longer than their fields, loads of 7 significant digits, many
  // cases of different sizes, a crossbeam of 19 nodes.
  std::vector<std::string> big{std::string(70, 'H'), " 3 ", " 2 ", " 1 ", " 1 ", "123456789012345", "-0.000012345", "111",
                               "1.5", "2.75", "C00", "98765432109", "3", "0", "000"};
  for (int node = 1; node <= 19; ++node) big.push_back(" " + std::to_string(node % 3 + 1) + " ");
  big.insert(big.end(), {" 0 ", "2100000000", "R", "0.3000001", "0.50", "1", "2", "T", "1", "2", "3", "T", "1"});
  big.insert(big.end(), {" 3 ", " 0 ", " 1 ", " 1234567 ", "-.0001234 ", " 1E+12 ", " 2 ", " 0 ", " 0 ", " 0 ",
                         " 3 ", " 0 ", " 0 ", " 0 "});                                     // case 1
  big.insert(big.end(), {" 0 ", " 0 "});                                                   // case 2
  big.insert(big.end(), {" 0 ", " 2 ", " 1 ", " 2 ", " 3 ", " 2 ", " 4 ", " 5 "});         // case 3
  frames["BIG.QDX"] = CrLfJoined(big);
  // Lower-case extension, one case with no loads at all.
  frames["piccolo.qdx"] = CrLfJoined({"x", " 2 ", " 1 ", " 0 ", " 1 ", "0", "0", "111", "1", "0", "011", "1", "R",
                                      "1", "1", "1", "2", "T", "1", " 0 ", " 0 "});
  // A wizard stopped before its first load case: the frame part only, which
  // the edit opens with its load cases to be added.
  frames["MEZZO.QDX"] = CrLfJoined({"Interrotto", " 2 ", " 1 ", " 0 ", " 1 ", " 0 ", " 0 ", "111", " 3 ", " 0 ", "111",
                                    " 30000 ", "R", " .3 ", " .5 ", "1", "2", "T", "1"});
  // A last load case cut short, which the edit drops.
  std::vector<std::string> cut = WizardFrameLines();
  cut.insert(cut.end(), {" 1 ", " 0 ", " 2 ", " 1.5 "});
  frames["TRONCO.QDX"] = CrLfJoined(cut);
  // Lines ended by LF alone, as written by hand on Unix.
  frames["UNIX.QDX"] = "Riga LF\n 1 \n 0 \n 0 \n 0 \n0\n0\n111\n30000\n 0 \n 0 \n";
  // Quoted values, which are written back quoted.
  frames["VIRGOLE.QDX"] = CrLfJoined({"\"Telaio, due piani\"", " 2 ", " 1 ", " 0 ", " 1 ", "\"1,5\"", "0", "111",
                                      "\" 4\"", "0", "111", "30000", "R", "\"0,3\"", "0.5", "1", "2", "T", "1",
                                      " 1 ", " 0 ", " 2 ", " 0 ", "-10 ", " 0 "});
  // Blank lines and one end-of-file byte 26 after the last load case, a tab
  // before a value, a quoted heading with a blank at its start.
  std::vector<std::string> closed = WizardFrameLines();
  closed[0] = "\" Telaio chiuso\"";
  closed[1] = "\t2";
  frames["CHIUSO.QDX"] = CrLfJoined(closed) + "\r\n  \r\n\x1a";
  // Damaged: NUL bytes behind a value (a file cut by a crash), and lines
  // ended in two ways.
  std::string nul = CrLfJoined(WizardFrameLines());
  nul.insert(nul.find(" 3 \r\n") + 3, std::string(3, '\0'));
  frames["NULLI.QDX"] = nul;
  frames["MISTO.QDX"] = CrLfJoined({"Righe miste", " 1 ", " 0 ", " 0 ", " 0 "}) + "0\n0\n111\n30000\n 0 \n 0 \n";
  frames["NOTE.TXT"] = "Non un file di dati: resta com'e'.\r\n";
  return frames;
}

// The lines of `bytes`, each without its line end (LF, or CR LF).
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The lines without the blanks around them: the form a value keeps whether
// it stands bare or in the number print form.
inline std::vector<std::string> TrimmedLines(const std::string& bytes) {
  std::vector<std::string> lines = Lines(bytes);
  for (std::string& line : lines) {
    const std::size_t first = line.find_first_not_of(' ');
    line = first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  return lines;
}

// The first line (from 1) where two line lists differ, and both lines.
inline std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const std::string a = i < expected.size() ? expected[i] : "<none>";
    const std::string b = i < actual.size() ? actual[i] : "<none>";
    if (a != b) return "line " + std::to_string(i + 1) + ": file \"" + a + "\", written again \"" + b + "\"";
  }
  return "the line ends differ";
}

// A name for how two versions of a file differ, the same for the same fault.
inline std::string KindOfDifference(const std::string& file, const std::string& again) {
  if (TrimmedLines(file) == TrimmedLines(again)) return "blanks around a value";
  if (Lines(file).size() != Lines(again).size()) return "lines added or lost";
  return "a value changed";
}

enum class WrittenBy { edit, wizard };

struct RoundTripOutcome {
  bool readBack = false;
  std::string readError;  // the message when it did not read back
  std::optional<std::string> fault;
};

// The file `path`, written by the program, read back; its model written again
// must give the file's own bytes (an edit's save) or the same values line by
// line (the wizard writes numbers in their print form, which the reader
// takes as bare text), and reading those bytes must give the same model,
// which writes the same bytes once more.
inline RoundTripOutcome CheckRoundTrip(const std::filesystem::path& path, WrittenBy writer) {
  RoundTripOutcome outcome;
  const std::string file = ReadFileBytes(path);
  FrameModel model;
  try {
    model = ReadInputDataFile(path.string());
  } catch (const FatalError& error) {
    outcome.readError = error.what();
    return outcome;
  }
  outcome.readBack = true;
  const std::string again = InputDataFileBytes(model);
  if (writer == WrittenBy::edit && again != file) {
    outcome.fault = "saved again, it differs (" + KindOfDifference(file, again) + "): " +
                    FirstDifference(Lines(file), Lines(again));
    return outcome;
  }
  if (writer == WrittenBy::wizard && TrimmedLines(again) != TrimmedLines(file)) {
    outcome.fault = "saved again, its values differ: " + FirstDifference(TrimmedLines(file), TrimmedLines(again));
    return outcome;
  }
  try {
    const FrameModel second = ParseInputDataFile(again, path.string());
    if (!(second == model)) {
      outcome.fault = "its bytes written again read back as a different model";
    } else if (InputDataFileBytes(second) != again) {
      outcome.fault = "its bytes written again do not write back the same";
    }
  } catch (const FatalError& error) {
    outcome.fault = std::string("its bytes written again are refused: ") + error.what();
  }
  return outcome;
}

// A file the wizard was stopped in: the frame part and the load cases
// finished so far, perhaps none, perhaps one cut short. The edit must open it
// (the lenient reading); its model written again gives the file's values up to
// its last whole load case, which read back as the same model. A file whose
// load cases are all whole must pass the whole round trip.
inline RoundTripOutcome CheckUnfinishedRoundTrip(const std::filesystem::path& path) {
  RoundTripOutcome outcome;
  const std::string file = ReadFileBytes(path);
  LenientInputData read;
  try {
    read = ParseInputDataFileLeniently(file, path.string());
  } catch (const FatalError& error) {
    outcome.readError = error.what();
    return outcome;
  }
  if (read.loadCaseEnd == LoadCaseEnd::complete) return CheckRoundTrip(path, WrittenBy::wizard);
  outcome.readBack = true;
  const std::string again = InputDataFileBytes(read.model);
  const std::vector<std::string> fileValues = TrimmedLines(file);
  const std::vector<std::string> againValues = TrimmedLines(again);
  if (againValues.size() > fileValues.size() ||
      !std::equal(againValues.begin(), againValues.end(), fileValues.begin())) {
    const std::size_t compared = std::min(fileValues.size(), againValues.size());
    const std::vector<std::string> fileStart(fileValues.begin(), fileValues.begin() + static_cast<std::ptrdiff_t>(compared));
    outcome.fault = "saved again, its values differ: " + FirstDifference(fileStart, againValues);
    return outcome;
  }
  try {
    if (!(ParseInputDataFileLeniently(again, path.string()).model == read.model)) {
      outcome.fault = "its bytes written again read back as a different model";
    }
  } catch (const FatalError& error) {
    outcome.fault = std::string("its bytes written again are refused: ") + error.what();
  }
  return outcome;
}
