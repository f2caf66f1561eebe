// Reading an input data file in one pass over its bytes in memory.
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
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/fatal_error.h"
#include "console/item_reader.h"
#include "model/input_data_file.h"

namespace {

// The fewest items one record of each table takes in the file.
constexpr std::size_t kNodeItems = 3;       // x, y, restraint
constexpr std::size_t kCrossbeamItems = 1;  // its terminator
constexpr std::size_t kSectionItems = 3;    // shape and two values
constexpr std::size_t kMemberItems = 4;     // nodes, type, section
constexpr std::size_t kNodalLoadItems = 4;  // node, fx, fy, mz
constexpr std::size_t kMemberLoadItems = 3; // member, px, py

constexpr char kEndOfFileByte = 26;

class InputDataParser {
 public:
  InputDataParser(std::string_view content, const std::string& fileName, FrameLines* lines)
      : content_(content), items_(content), fileName_(fileName), lines_(lines) {}

  FrameModel Parse() {
    FrameModel model;
    NoteLine(lines_, &FrameLines::heading);
    items_.ReadItem(model.heading);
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
    items_.ReadItem(model.elasticModulus);
    ReadSections(sectionCount, model);
    ReadMembers(memberCount, model);
    ReadLoadCases(model);
    return model;
  }

 private:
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
  Record* NewLines(std::vector<Record> FrameLines::*table) {
    return lines_ != nullptr ? &(lines_->*table).emplace_back() : nullptr;
  }

  [[noreturn]] void Refuse(const std::string& reason) const {
    throw FatalError("Il file " + fileName_ + " non è un file di dati valido: " + reason);
  }

  // A count of records of `itemsEach` items at least: a whole number from 0 to
  // what the rest of the file can hold.
  int ReadCount(const std::string& what, std::size_t itemsEach) {
    const float count = ReadNumber();
    if (count < 0) Refuse("numero di " + what + " negativo");
    if (count != std::floor(count)) Refuse("numero di " + what + " non intero");
    const double remainingBytes = static_cast<double>(content_.size() - items_.position());
    constexpr double kLargestCount = 2147483647.0;  // the tables are numbered by int
    if (static_cast<double>(count) * static_cast<double>(itemsEach) > remainingBytes || count > kLargestCount) {
      Refuse("numero di " + what + " maggiore di quanto il file contiene");
    }
    return static_cast<int>(count);
  }

  // Records are read straight into their place in the table.
  void ReadNodes(int count, FrameModel& model) {
    model.nodes.Reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
      Node& node = model.nodes.AppendNew();
      NodeLines* lines = NewLines(&FrameLines::nodes);
      NoteLine(lines, &NodeLines::x);
      items_.ReadItem(node.x);
      NoteLine(lines, &NodeLines::y);
      items_.ReadItem(node.y);
      NoteLine(lines, &NodeLines::restraint);
      items_.ReadItem(node.restraint);
      if (HasSpringConstant(node)) {
        NoteLine(lines, &NodeLines::springConstant);
        items_.ReadItem(node.springConstant);
      }
    }
  }

  // The node numbers up to and including the first 0; at most 19 nodes.
  void ReadCrossbeams(int count, FrameModel& model) {
    model.crossbeams.Reserve(static_cast<std::size_t>(count));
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
    for (int i = 1; i <= count; ++i) {
      Section& section = model.sections.AppendNew();
      SectionLines* lines = NewLines(&FrameLines::sections);
      NoteLine(lines, &SectionLines::shape);
      items_.ReadItem(section.shape);
      NoteLine(lines, &SectionLines::value1);
      items_.ReadItem(section.value1);
      NoteLine(lines, &SectionLines::value2);
      items_.ReadItem(section.value2);
      if (SectionValueCount(section) == 3) {
        NoteLine(lines, &SectionLines::value3);
        items_.ReadItem(section.value3);
      }
    }
  }

  // 4 lines for a member of type "T", 6 for any other type (as they are written).
  void ReadMembers(int count, FrameModel& model) {
    model.members.Reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
      Member& member = model.members.AppendNew();
      MemberLines* lines = NewLines(&FrameLines::members);
      NoteLine(lines, &MemberLines::firstNode);
      items_.ReadItem(member.firstNode);
      NoteLine(lines, &MemberLines::secondNode);
      items_.ReadItem(member.secondNode);
      NoteLine(lines, &MemberLines::memberType);
      items_.ReadItem(member.memberType);
      NoteLine(lines, &MemberLines::section);
      items_.ReadItem(member.section);
      if (member.memberType != "T") {
        NoteLine(lines, &MemberLines::foundationWidth);
        items_.ReadItem(member.foundationWidth);
        NoteLine(lines, &MemberLines::subgradeModulus);
        items_.ReadItem(member.subgradeModulus);
      }
    }
  }

  void ReadLoads(int count, LoadTable& loads, std::vector<LoadLines>* lines) {
    loads.Reserve(count);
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
    if (OnlyClosingFillerLeft()) throw FatalError(kInputPastEnd);
    do {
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
    } while (!OnlyClosingFillerLeft());
  }

  // True when what is left holds only blanks, tabs and line ends, perhaps
  // closed by one end-of-file byte 26.
  bool OnlyClosingFillerLeft() const {
    std::string_view rest = content_.substr(items_.position());
    if (!rest.empty() && rest.back() == kEndOfFileByte) rest.remove_suffix(1);
    return rest.find_first_not_of(" \t\r\n") == std::string_view::npos;
  }

  std::string_view content_;
  ItemReader items_;
  const std::string& fileName_;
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

// The whole file in one string sized to the file, read without changing it.
std::string FileContent(const std::string& fileName) {
  const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw FatalError(kFileNotFound);
    throw FatalError("Il file " + fileName + " non può essere aperto in lettura");
  }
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

}  // namespace

FrameModel ParseInputDataFile(std::string_view content, const std::string& fileName, FrameLines* lines) {
  if (lines != nullptr) *lines = FrameLines{};
  return InputDataParser(content, fileName, lines).Parse();
}

FrameModel ReadInputDataFile(const std::string& fileName, FrameLines* lines) {
  const std::string content = FileContent(fileName);
  try {
    return ParseInputDataFile(content, fileName, lines);
  } catch (const FatalError& error) {
    // The fixed messages of the item rules do not say which file they met.
    if (!error.context().empty()) throw;
    throw FatalError(error.what(), "Lettura del file " + fileName + " interrotta: il file non è stato modificato.");
  }
}
