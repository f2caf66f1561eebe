// Reading an input data file in one pass over its bytes in memory, after one
// look at every byte for those that cannot stand in a data file and for the
// kind of its line ends (CR LF, or LF alone, read as CR LF).
//
// The layout has no markers: the meaning of each line follows from the counts
// and letters read before it, so every count is checked before it is trusted.
// Each item takes at least one byte of the file, so a count of records that
// needs more items than bytes remain cannot be right; it is refused before
// anything is reserved for it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/fatal_error.h"
#include "console/item_reader.h"
#include "model/input_data_file.h"
#include "model/value_lines.h"

namespace {

// The fewest items one record of each table takes in the file.
constexpr std::size_t kNodeItems = 3;       // x, y, restraint
constexpr std::size_t kCrossbeamItems = 1;  // its terminator
constexpr std::size_t kSectionItems = 3;    // shape and two values
constexpr std::size_t kMemberItems = 4;     // nodes, type, section
constexpr std::size_t kNodalLoadItems = 4;  // node, fx, fy, mz
constexpr std::size_t kMemberLoadItems = 3; // member, px, py

constexpr char kEndOfFileByte = 26;

std::string InvalidFileMessage(const std::string& fileName, const std::string& reason) {
  return "Il file " + fileName + " non è un file di dati valido: " + reason;
}

[[noreturn]] void RefuseFile(const std::string& fileName, const std::string& reason) {
  throw FatalError(InvalidFileMessage(fileName, reason));
}

// What the bytes of a file say before it is parsed.
enum class LineEnds { crLf, lfOnly };

// The line (from 1) that the byte at `position` stands on: every CR LF, lone
// LF and lone CR before it ends a line.
std::size_t LineOf(std::string_view content, std::size_t position) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < position; ++i) {
    if (content[i] == '\n' || (content[i] == '\r' && (i + 1 >= content.size() || content[i + 1] != '\n'))) ++line;
  }
  return line;
}

bool IsRefusedByte(unsigned char byte) { return byte < 32 && byte != '\t' && byte != '\n' && byte != '\r'; }

// What one look at every byte of a file tells.
struct ByteSurvey {
  bool refusedByte = false;  // a control byte other than tab, CR and LF
  bool carriageReturn = false;
  bool unpairedLineEnd = false;  // a CR without an LF behind it, or an LF without a CR before it
};

// One pass without branches and with nothing carried from byte to byte but
// the flags, so that the compiler takes many bytes at once.
ByteSurvey SurveyBytes(std::string_view content) {
  ByteSurvey survey;
  if (content.empty()) return survey;
  const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
  const std::size_t last = content.size() - 1;
  unsigned char refused = 0, carriageReturn = 0, unpaired = 0;
  for (std::size_t i = 0; i < last; ++i) {
    const unsigned char byte = bytes[i];
    refused |= static_cast<unsigned char>(IsRefusedByte(byte));
    carriageReturn |= static_cast<unsigned char>(byte == '\r');
    unpaired |= static_cast<unsigned char>((byte == '\r') != (bytes[i + 1] == '\n'));
  }
  survey.refusedByte = refused != 0 || IsRefusedByte(bytes[last]);
  survey.carriageReturn = carriageReturn != 0 || bytes[last] == '\r';
  survey.unpairedLineEnd = unpaired != 0 || bytes[0] == '\n' || bytes[last] == '\r';
  return survey;
}

// The first line end of another kind than the first one of `lines` (a lone CR
// is never a kind of its own).
std::size_t FirstOddLineEnd(std::string_view lines) {
  std::optional<bool> crLf;  // the kind of the first line end
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == '\r') {
      const bool paired = i + 1 < lines.size() && lines[i + 1] == '\n';
      if (!paired || !crLf.value_or(true)) return i;
      crLf = true;
      ++i;
    } else if (lines[i] == '\n') {
      if (crLf.value_or(false)) return i;
      crLf = false;
    }
  }
  return lines.size();
}

// Refuses a file holding a byte that cannot stand in a data file (a control
// byte other than tab, CR and LF) or lines ended in more than one way; tells
// how its lines end.
LineEnds CheckBytes(std::string_view content, const std::string& fileName) {
  const ByteSurvey survey = SurveyBytes(content);
  if (survey.refusedByte) {
    const auto refused = std::find_if(content.begin(), content.end(),
                                      [](char c) { return IsRefusedByte(static_cast<unsigned char>(c)); });
    RefuseFile(fileName, "carattere di controllo alla riga " +
                             std::to_string(LineOf(content, static_cast<std::size_t>(refused - content.begin()))));
  }
  if (!survey.carriageReturn) return content.find('\n') == std::string_view::npos ? LineEnds::crLf : LineEnds::lfOnly;
  if (survey.unpairedLineEnd) {
    RefuseFile(fileName, "fine riga diversa dalle precedenti alla riga " +
                             std::to_string(LineOf(content, FirstOddLineEnd(content))));
  }
  return LineEnds::crLf;
}

// The content with every LF preceded by a CR, as the item rules read lines.
std::string WithCrLf(std::string_view content) {
  std::string converted;
  converted.reserve(content.size() + static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')));
  for (std::size_t begin = 0; begin < content.size();) {
    const std::size_t end = std::min(content.find('\n', begin), content.size());
    converted.append(content.substr(begin, end - begin));
    if (end < content.size()) converted.append("\r\n");
    begin = end + 1;
  }
  return converted;
}

// A count that the rest of the file is too short for: where the load cases may
// end early (an edit reading leniently), the file ended inside that case.
class EndsTooSoon : public FatalError {
 public:
  using FatalError::FatalError;
};

class InputDataParser {
 public:
  InputDataParser(std::string_view content, const std::string& fileName, bool lenient, FrameLines* lines)
      : content_(content), items_(content), fileName_(fileName), lenient_(lenient), lines_(lines) {}

  LoadCaseEnd loadCaseEnd() const { return loadCaseEnd_; }

  FrameModel Parse() {
    FrameModel model;
    NoteLine(lines_, &FrameLines::heading);
    model.heading = items_.ReadTextItem();
    NoteLine(lines_, &FrameLines::nodeCount);
    const int nodeCount = ReadCount("nodi", kNodeItems);
    NoteLine(lines_, &FrameLines::memberCount);
    const int memberCount = ReadCount("aste", kMemberItems);
    NoteLine(lines_, &FrameLines::crossbeamCount);
    const int crossbeamCount = ReadCount("traversi", kCrossbeamItems);
    NoteLine(lines_, &FrameLines::sectionCount);
    const int sectionCount = ReadCount("tipi di sezione", kSectionItems);
    ReadNodes(nodeCount, model);
    ReadCrossbeams(crossbeamCount, model);
    NoteLine(lines_, &FrameLines::elasticModulus);
    model.elasticModulus = items_.ReadTextItem();
    ReadSections(sectionCount, model);
    ReadMembers(memberCount, model);
    ReadLoadCases(model);
    return model;
  }

 private:
  // A text item into a value of the model: its bytes are copied once, from the content.
  void ReadText(FieldText& value) { value = items_.ReadTextItem(); }
  // The same, noting the value's line in `lines` when lines are kept.
  template <class Record>
  void ReadText(FieldText& value, Record* lines, int Record::*line) {
    NoteLine(lines, line);
    ReadText(value);
  }

  float ReadNumber() {
    float number = 0;
    items_.ReadItem(number);
    return number;
  }

  // The line (from 1) on which the next item begins. The line ends are counted
  // on from where the last call stopped, so the whole file is counted once.
  int NextItemLine() {
    const std::size_t position = items_.position();
    line_ += static_cast<int>(std::count(content_.begin() + static_cast<std::ptrdiff_t>(countedTo_),
                                         content_.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
    countedTo_ = position;
    return line_;
  }

  // Keeps the line of the next item in `field` of `record`, when lines are kept
  // (`record` is null otherwise, and nothing is counted).
  template <class Record, class Field>
  void NoteLine(Record* record, Field Record::*field) {
    if (record != nullptr) record->*field = NextItemLine();
  }
  template <class Record>
  void ReserveLines(std::vector<Record> FrameLines::*table, int count) {
    if (lines_ != nullptr) (lines_->*table).reserve(static_cast<std::size_t>(count));
  }
  template <class Record>
  Record* NewLines(std::vector<Record> FrameLines::*table) {
    return lines_ != nullptr ? &(lines_->*table).emplace_back() : nullptr;
  }

  [[noreturn]] void Refuse(const std::string& reason) const { RefuseFile(fileName_, reason); }

  // A count of records of `itemsEach` items at least: a whole number from 0 to
  // what the rest of the file can hold.
  int ReadCount(const std::string& what, std::size_t itemsEach) {
    const float count = ReadNumber();
    if (count < 0) Refuse("numero di " + what + " negativo");
    if (count != std::floor(count)) Refuse("numero di " + what + " non intero");
    const double remainingBytes = static_cast<double>(content_.size() - items_.position());
    constexpr double kLargestCount = 2147483647.0;  // the tables are numbered by int
    if (static_cast<double>(count) * static_cast<double>(itemsEach) > remainingBytes || count > kLargestCount) {
      throw EndsTooSoon(InvalidFileMessage(fileName_, "numero di " + what + " maggiore di quanto il file contiene"));
    }
    return static_cast<int>(count);
  }

  // Records are read straight into their place in the table.
  void ReadNodes(int count, FrameModel& model) {
    model.nodes.Reserve(static_cast<std::size_t>(count));
    ReserveLines(&FrameLines::nodes, count);
    for (int i = 1; i <= count; ++i) {
      Node& node = model.nodes.AppendNew();
      NodeLines* lines = NewLines(&FrameLines::nodes);
      ReadText(node.x, lines, &NodeLines::x);
      ReadText(node.y, lines, &NodeLines::y);
      ReadText(node.restraint, lines, &NodeLines::restraint);
      if (HasSpringConstant(node)) ReadText(node.springConstant, lines, &NodeLines::springConstant);
    }
  }

  // The node numbers up to and including the first 0; at most 19 nodes.
  void ReadCrossbeams(int count, FrameModel& model) {
    model.crossbeams.Reserve(static_cast<std::size_t>(count));
    ReserveLines(&FrameLines::crossbeams, count);
    for (int i = 1; i <= count; ++i) {
      Crossbeam& crossbeam = model.crossbeams.AppendNew();  // all positions 0
      CrossbeamLines* lines = NewLines(&FrameLines::crossbeams);
      for (int position = 1;; ++position) {
        NoteLine(lines, &CrossbeamLines::terminator);
        const float node = ReadNumber();
        if (node == 0) break;
        if (lines != nullptr) lines->nodes.push_back(lines->terminator);
        if (position > kMaxCrossbeamNodes) {
          Refuse("il traverso " + std::to_string(i) + " collega più di " +
                 std::to_string(kMaxCrossbeamNodes) + " nodi");
        }
        crossbeam[position] = node;
      }
    }
  }

  void ReadSections(int count, FrameModel& model) {
    model.sections.Reserve(static_cast<std::size_t>(count));
    ReserveLines(&FrameLines::sections, count);
    for (int i = 1; i <= count; ++i) {
      Section& section = model.sections.AppendNew();
      SectionLines* lines = NewLines(&FrameLines::sections);
      ReadText(section.shape, lines, &SectionLines::shape);
      ReadText(section.value1, lines, &SectionLines::value1);
      ReadText(section.value2, lines, &SectionLines::value2);
      if (SectionValueCount(section) == 3) ReadText(section.value3, lines, &SectionLines::value3);
    }
  }

  // 4 lines for a member of type "T", 6 for any other type (as they are written).
  void ReadMembers(int count, FrameModel& model) {
    model.members.Reserve(static_cast<std::size_t>(count));
    ReserveLines(&FrameLines::members, count);
    for (int i = 1; i <= count; ++i) {
      Member& member = model.members.AppendNew();
      MemberLines* lines = NewLines(&FrameLines::members);
      ReadText(member.firstNode, lines, &MemberLines::firstNode);
      ReadText(member.secondNode, lines, &MemberLines::secondNode);
      ReadText(member.memberType, lines, &MemberLines::memberType);
      ReadText(member.section, lines, &MemberLines::section);
      if (member.memberType != "T") {
        ReadText(member.foundationWidth, lines, &MemberLines::foundationWidth);
        ReadText(member.subgradeModulus, lines, &MemberLines::subgradeModulus);
      }
    }
  }

  void ReadLoads(int count, LoadTable& loads, std::vector<LoadLines>* lines) {
    loads.Reserve(count);
    if (lines != nullptr) lines->reserve(static_cast<std::size_t>(count));
    std::vector<float> values(static_cast<std::size_t>(loads.valuesPerLoad()));
    for (int k = 1; k <= count; ++k) {
      LoadLines* loadLines = lines != nullptr ? &lines->emplace_back() : nullptr;
      for (std::size_t column = 0; column < values.size(); ++column) {
        if (loadLines != nullptr) (*loadLines)[column] = NextItemLine();
        values[column] = ReadNumber();
      }
      loads.Append(values);
    }
  }

  // Load cases follow one another up to the end of the file; there is at least
  // one. Each begins with its two counts, then come its loads.
  void ReadLoadCases(FrameModel& model) {
    if (OnlyClosingFillerLeft()) {
      if (!lenient_ || !LastLineEnded()) throw FatalError(kInputPastEnd);
      loadCaseEnd_ = LoadCaseEnd::noLoadCase;
      return;
    }
    do {
      if (!ReadLoadCase(model)) {
        loadCaseEnd_ = model.loadCaseCount() == 0 ? LoadCaseEnd::noLoadCase : LoadCaseEnd::lastCaseDropped;
        return;
      }
    } while (!OnlyClosingFillerLeft());
  }

  // Reads one case into the model. False when the file ends inside it and the
  // reading is lenient: the case is left out whole.
  bool ReadLoadCase(FrameModel& model) {
    try {
      const std::string ofCase = " dello schema di carico " + std::to_string(model.loadCaseCount() + 1);
      LoadCaseLines* lines = NewLines(&FrameLines::loadCases);
      NoteLine(lines, &LoadCaseLines::nodalCount);
      const int nodalCount = ReadCount("carichi concentrati" + ofCase, kNodalLoadItems);
      NoteLine(lines, &LoadCaseLines::memberCount);
      const int memberCount = ReadCount("carichi distribuiti" + ofCase, kMemberLoadItems);
      LoadCase loadCase;
      ReadLoads(nodalCount, loadCase.nodalLoads, lines != nullptr ? &lines->nodalLoads : nullptr);
      ReadLoads(memberCount, loadCase.memberLoads, lines != nullptr ? &lines->memberLoads : nullptr);
      model.maxNodalLoads = std::max(model.maxNodalLoads, nodalCount);
      model.maxMemberLoads = std::max(model.maxMemberLoads, memberCount);
      model.loadCases.Append(std::move(loadCase));
      return true;
    } catch (const EndsTooSoon&) {
      if (!lenient_) throw;
    } catch (const FatalError& error) {
      if (!lenient_ || error.what() != std::string_view(kInputPastEnd)) throw;
    }
    return false;
  }

  // True when the last value read was closed by its line end: the frame part
  // of a file cut right behind it is whole.
  bool LastLineEnded() const {
    const std::size_t last = content_.find_last_not_of(" \t");
    return last != std::string_view::npos && (content_[last] == '\n' || content_[last] == '\r');
  }

  // True when what is left holds only blanks, tabs and line ends.
  bool OnlyClosingFillerLeft() const {
    const std::string_view rest = content_.substr(items_.position());
    return rest.find_first_not_of(" \t\r\n") == std::string_view::npos;
  }

  std::string_view content_;
  ItemReader items_;
  const std::string& fileName_;
  const bool lenient_;
  LoadCaseEnd loadCaseEnd_ = LoadCaseEnd::complete;
  FrameLines* lines_;  // null: no lines are kept
  int line_ = 1;
  std::size_t countedTo_ = 0;
};

// Reads into `buffer` from `used` on until it is full or the file ends;
// returns how many bytes it holds then, or -1 on a read error.
ssize_t FillFrom(int descriptor, std::string& buffer, std::size_t used) {
  while (used < buffer.size()) {
    const ssize_t got = ::read(descriptor, buffer.data() + used, buffer.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(used);
}

// A descriptor for reading the regular file `fileName`. The open never waits
// (a FIFO without a writer, a device), and anything that is not a regular file
// is refused before a byte is read.
int OpenRegularFile(const std::string& fileName) {
  const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw FatalError(kFileNotFound);
    throw FatalError("Il file " + fileName + " non può essere aperto in lettura");
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    throw FatalError("Il file " + fileName + " non è un file ordinario: non può essere letto");
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    throw FatalError("Il file " + fileName + " non può essere letto");
  }
  return descriptor;
}

// The whole file in one string sized to the file, read without changing it.
std::string FileContent(const std::string& fileName) {
  const int descriptor = OpenRegularFile(fileName);
  // One byte more than the file holds, so that reaching its end needs no growth.
  struct stat status {};
  std::size_t expected = 0;
  if (::fstat(descriptor, &status) == 0 && status.st_size > 0) expected = static_cast<std::size_t>(status.st_size);
  std::string content(expected + 1, '\0');
  ssize_t held = FillFrom(descriptor, content, 0);
  // A file that grew since it was measured is read on to its end.
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  while (held >= 0 && static_cast<std::size_t>(held) == content.size()) {
    content.resize(content.size() + kChunk);
    held = FillFrom(descriptor, content, static_cast<std::size_t>(held));
  }
  ::close(descriptor);
  if (held < 0) throw FatalError("Il file " + fileName + " non può essere letto");
  content.resize(static_cast<std::size_t>(held));
  return content;
}

LenientInputData Parse(std::string_view content, const std::string& fileName, bool lenient, FrameLines* lines) {
  if (!content.empty() && content.back() == kEndOfFileByte) content.remove_suffix(1);  // it marks the end
  if (CheckBytes(content, fileName) == LineEnds::lfOnly) {
    const std::string converted = WithCrLf(content);
    return Parse(converted, fileName, lenient, lines);  // the same lines: LF stays LF
  }
  if (lines != nullptr) *lines = FrameLines{};
  InputDataParser parser(content, fileName, lenient, lines);
  FrameModel model = parser.Parse();
  return {std::move(model), parser.loadCaseEnd()};
}

// The file read and parsed; the fixed messages of the item rules do not say
// which file they met, so they are given it here. With `kept`, the bytes
// read are left there (one copy, parsed where it stands).
LenientInputData Read(const std::string& fileName, bool lenient, FrameLines* lines, std::string* kept = nullptr) {
  std::string content = FileContent(fileName);
  std::string_view bytes = content;
  if (kept != nullptr) {
    *kept = std::move(content);
    bytes = *kept;
  }
  try {
    return Parse(bytes, fileName, lenient, lines);
  } catch (const FatalError& error) {
    if (!error.context().empty()) throw;
    throw FatalError(error.what(), "Lettura del file " + fileName + " interrotta: il file non è stato modificato.");
  }
}

}  // namespace

FrameModel ParseInputDataFile(std::string_view content, const std::string& fileName, FrameLines* lines) {
  return Parse(content, fileName, false, lines).model;
}

FrameModel ReadInputDataFile(const std::string& fileName, FrameLines* lines) {
  return Read(fileName, false, lines).model;
}

LenientInputData ParseInputDataFileLeniently(std::string_view content, const std::string& fileName) {
  return Parse(content, fileName, true, nullptr);
}

LenientInputData ReadInputDataFileLeniently(const std::string& fileName) { return Read(fileName, true, nullptr); }

LenientInputData ReadInputDataFileLeniently(const std::string& fileName, std::string& content) {
  return Read(fileName, true, nullptr, &content);
}
