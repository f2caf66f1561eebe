// Reading an input data file in one pass over its bytes in memory, after one
// look at every byte for those that cannot stand in a data file and for the
// kind of its line ends (CR LF, or LF alone, read as CR LF).
//
// The layout has no markers: the meaning of each line follows from the counts
// and letters read before it, so every count is checked before it is trusted.
// Each item takes at least one byte of the file, so a count of records that
// needs more items than bytes remain cannot be right; it is refused before
// anything is reserved for it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/fatal_error.h"
#include "console/item_reader.h"
#include "model/file_bytes.h"
#include "model/input_data_file.h"
#include "model/message_text.h"
#include "model/pages_ahead.h"
#include "model/reading_place.h"
#include "model/table_runs.h"
#include "model/table_threads.h"
#include "model/value_lines.h"

namespace {

// Whether `text` is the one letter `letter`: a test built into the reading of
// every record, without a call to compare texts.
bool IsLetter(std::string_view text, char letter) { return text.size() == 1 && text[0] == letter; }

// The fewest items one record of each table takes in the file.
constexpr std::size_t kNodeItems = 3;       // x, y, restraint
constexpr std::size_t kCrossbeamItems = 1;  // its terminator
constexpr std::size_t kSectionItems = 3;    // shape and two values
constexpr std::size_t kMemberItems = 4;     // nodes, type, section
constexpr std::size_t kNodalLoadItems = 4;  // node, fx, fy, mz
constexpr std::size_t kMemberLoadItems = 3; // member, px, py

constexpr char kEndOfFileByte = 26;

// What one look at every byte of a file tells.
struct ByteSurvey {
  bool refusedByte = false;  // a control byte other than tab, CR and LF
  bool carriageReturn = false;
  bool unpairedLineEnd = false;  // a CR without an LF behind it, or an LF without a CR before it
};

// What the lines of a file say before it is parsed.
enum class LineEnds { crLf, lfOnly };

// The line (from 1) that the byte at `position` stands on: every CR LF, lone
// LF and lone CR before it ends a line.
int LineOf(std::string_view content, std::size_t position) {
  int line = 1;
  for (std::size_t i = 0; i < position && i < content.size(); ++i) {
    if (content[i] == '\n' || (content[i] == '\r' && (i + 1 >= content.size() || content[i + 1] != '\n'))) ++line;
  }
  return line;
}

bool IsRefusedByte(unsigned char byte) { return byte < 32 && byte != '\t' && byte != '\n' && byte != '\r'; }

// One pass without branches and with nothing carried from byte to byte but
// the flags. Where the processor has them, 16 bytes are compared at once, each
// with the byte behind it (a second load one byte further on).
ByteSurvey SurveyBytes(std::string_view content) {
  ByteSurvey survey;
  if (content.empty()) return survey;
  const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
  const std::size_t last = content.size() - 1;
  unsigned char refused = 0, carriageReturn = 0, unpaired = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), tab = _mm_set1_epi8('\t');
  const __m128i lastControl = _mm_set1_epi8(31);
  __m128i refusedBytes = _mm_setzero_si128(), crBytes = _mm_setzero_si128(), unpairedBytes = _mm_setzero_si128();
  for (; i + 16 <= last; i += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i behind = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 1));
    const __m128i isCr = _mm_cmpeq_epi8(here, cr);
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(here, lastControl), here);  // 0 to 31
    const __m128i allowed = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(here, tab), _mm_cmpeq_epi8(here, lf)), isCr);
    refusedBytes = _mm_or_si128(refusedBytes, _mm_andnot_si128(allowed, control));
    crBytes = _mm_or_si128(crBytes, isCr);
    unpairedBytes = _mm_or_si128(unpairedBytes, _mm_xor_si128(isCr, _mm_cmpeq_epi8(behind, lf)));
  }
  refused = static_cast<unsigned char>(_mm_movemask_epi8(refusedBytes) != 0);
  carriageReturn = static_cast<unsigned char>(_mm_movemask_epi8(crBytes) != 0);
  unpaired = static_cast<unsigned char>(_mm_movemask_epi8(unpairedBytes) != 0);
#endif
  for (; i < last; ++i) {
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

[[noreturn]] void RefuseLine(const std::string& fileName, int line, const std::string& fault) {
  throw InputDataRefusal(fileName, {line, "la riga " + std::to_string(line) + " " + fault});
}

// Refuses a file holding a byte that cannot stand in a data file (a control
// byte other than tab, CR and LF) or lines ended in more than one way; tells
// how its lines end.
LineEnds CheckBytes(std::string_view content, const std::string& fileName) {
  const ByteSurvey survey = SurveyBytes(content);
  if (survey.refusedByte) {
    const auto refused = std::find_if(content.begin(), content.end(),
                                      [](char c) { return IsRefusedByte(static_cast<unsigned char>(c)); });
    RefuseLine(fileName, LineOf(content, static_cast<std::size_t>(refused - content.begin())),
               "contiene un carattere di controllo, che un file di dati non ha");
  }
  if (!survey.carriageReturn) return content.find('\n') == std::string_view::npos ? LineEnds::crLf : LineEnds::lfOnly;
  if (survey.unpairedLineEnd) {
    RefuseLine(fileName, LineOf(content, FirstOddLineEnd(content)),
               "finisce in un altro modo delle precedenti (CR LF o solo LF)");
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

// Why a parse stopped.
enum class Fault { pastEnd, overflow, negativeCount, fractionalCount, countTooLarge, crossbeamTooLong };

// Thrown inside the parser: where the item that could not be read begins, and why.
struct ParseFailure {
  Fault fault;
  std::size_t position;
  std::string words;
};

// A value that the reading takes otherwise than its writer may have meant,
// so that the counts of what follows may be read from the wrong place: a
// restraint code, section shape or member type in small letters or with a
// letter the format does not know.
struct SuspectValue {
  std::size_t position;  // the bytes of the value (or of the letter) in the content
  std::size_t length;
  char meant;  // the letter that would give the other count
  std::string words;
};
// A file may hold many such values; the first few are enough to find the one
// that sent the counts astray.
constexpr std::size_t kSuspectsKept = 16;

// A parse that failed after it gave back bytes that its refusal must look at,
// or whose reading in order must go through bytes a run gave back.
struct BytesGivenBack {};

// How far the reading goes between two reports to the pages made ahead of
// its tables, and between two givings back of the pages behind it.
constexpr std::size_t kProgressStep = std::size_t{1} << 16;
constexpr std::size_t kReleaseStep = std::size_t{1} << 18;

// The lines of the large tables while they are read, record by record.
struct OpenLines {
  std::vector<NodeLines> nodes;
  std::vector<MemberLines> members;
  std::vector<LoadLines> loads;
};

class InputDataParser {
 public:
  InputDataParser(std::string_view content, bool lenient, FrameLines* lines, const TableThreads& threads,
                  FileBytes* bytes = nullptr)
      : content_(content), items_(content), lenient_(lenient), threads_(threads), lines_(lines), bytes_(bytes) {}
  // A run of a large table (table_runs.h): it reads from `position`, on line
  // `line`, into the tables of `main`, and gives nothing back.
  InputDataParser(const InputDataParser& main, std::size_t position, int line)
      : content_(main.content_),
        items_(main.content_, position),
        lenient_(main.lenient_),
        threads_(main.threads_),
        model_(main.model_),
        lines_(main.lines_),
        openLines_(main.openLines_),
        line_(line),
        countedTo_(position),
        place_(main.place_),
        bytes_(main.bytes_),
        nextProgress_(position + kProgressStep),
        nextRelease_(position + kReleaseStep),
        loads_(main.loads_),
        loadLines_(main.loadLines_),
        run_(true),
        runStart_(position) {}

  // Where the reading stands between two records of a table.
  struct BetweenRecords {
    std::size_t position;
    int line;
    std::size_t countedTo;
  };
  BetweenRecords Boundary() const { return {items_.position(), line_, countedTo_}; }
  void Resume(const BetweenRecords& boundary) {
    items_ = ItemReader(content_, boundary.position);
    line_ = boundary.line;
    countedTo_ = boundary.countedTo;
  }
  // The line of the next item, where lines are kept (0 otherwise).
  int CurrentLine() { return lines_ != nullptr ? NextItemLine() : 0; }
  std::string_view content() const { return content_; }
  // A run has met what only the reading in order may do (table_runs.h).
  bool stoppedForMain() const { return stoppedForMain_; }
  void EmptyPlacesFirst(bool empty) { emptyPlaces_ = empty; }
  // A run gave back pages of its part of the file: the reading in order
  // cannot go through them.
  bool gaveBack() const { return gaveBack_; }
  // Where the next run begins: a run's last record may go on beyond it, but
  // its pages there are the next run's.
  void EndRunAt(std::size_t position) { runEnd_ = position; }
  [[noreturn]] static void ReadAllAgain() { throw BytesGivenBack{}; }

  LoadCaseEnd loadCaseEnd() const { return loadCaseEnd_; }
  const std::vector<SuspectValue>& suspects() const { return suspects_; }
  std::optional<std::size_t> firstComma() const { return firstComma_; }

  // Throws ParseFailure.
  FrameModel Parse() {
    PagesAhead pages;  // ends before the model can be let go
    pages_ = &pages;
    try {
      ReadFrame();
    } catch (const FatalError& error) {  // an item that could not be read
      throw ItemFailure(error);
    }
    return std::move(ownModel_);
  }

 private:
  void ReadFrame() {
    place_ = {LayoutPart::heading};
    NoteLine(lines_, &FrameLines::heading);
    model_.heading = ReadTextItem();
    NoteLine(lines_, &FrameLines::nodeCount);
    const int nodeCount = ReadCount(LayoutPart::counts, 0, kNodeItems);
    NoteLine(lines_, &FrameLines::memberCount);
    const int memberCount = ReadCount(LayoutPart::counts, 1, kMemberItems);
    NoteLine(lines_, &FrameLines::crossbeamCount);
    const int crossbeamCount = ReadCount(LayoutPart::counts, 2, kCrossbeamItems);
    NoteLine(lines_, &FrameLines::sectionCount);
    const int sectionCount = ReadCount(LayoutPart::counts, 3, kSectionItems);
    ReadNodes(nodeCount);
    ReadCrossbeams(crossbeamCount);
    place_ = {LayoutPart::elasticModulus};
    NoteLine(lines_, &FrameLines::elasticModulus);
    model_.elasticModulus = ReadTextItem();
    ReadSections(sectionCount);
    ReadMembers(memberCount);
    ReadLoadCases();
  }

  // Every item is read here: where it begins is kept for a refusal, and a
  // comma behind it (outside quotes) is noted.
  [[gnu::always_inline]] std::string_view ReadTextItem() {
    itemStart_ = items_.position();
    if (itemStart_ >= nextProgress_) [[unlikely]] NoteProgress();
    const std::string_view item = items_.ReadTextItem();
    NoteComma();
    return item;
  }
  float ReadNumber() {
    itemStart_ = items_.position();
    if (itemStart_ >= nextProgress_) [[unlikely]] NoteProgress();
    float number = 0;
    items_.ReadItem(number);
    NoteComma();
    return number;
  }

  // A text item into value `value` of the record being read: its bytes are
  // copied once, from the content; its line is noted in `lines` when lines
  // are kept.
  template <class Record>
  [[gnu::always_inline]] std::string_view ReadText(FieldText& field, int value, Record* lines, int Record::*line) {
    return ReadTextWith([&field](std::string_view item) { field = item; }, value, lines, line);
  }
  // The same for a text kept by `keep(item)`: one of a member's kind texts.
  template <class Keep, class Record>
  [[gnu::always_inline]] std::string_view ReadTextWith(Keep keep, int value, Record* lines, int Record::*line) {
    place_.value = value;
    NoteLine(lines, line);
    const std::string_view item = ReadTextItem();
    // A run takes nothing from the heap but a member's foundation texts: a
    // value too long to be held in place is left to the reading in order.
    if (run_ && item.size() > FieldText::kInlineCapacity) [[unlikely]] {
      stoppedForMain_ = true;
      return item;
    }
    keep(item);
    return item;
  }

  // Tells the pages made ahead of the tables how far they are filled, and
  // gives back the pages of the bytes that nothing reads again: those before
  // the item now read and before the line count.
  // A run gives back only the pages of its own part of the file.
  void NoteProgress() {
    if (pages_ != nullptr) pages_->Reached(filledTo_);
    nextProgress_ = itemStart_ + kProgressStep;
    if (bytes_ == nullptr || itemStart_ < nextRelease_) return;
    const std::size_t behind = lines_ != nullptr ? std::min(itemStart_, countedTo_) : itemStart_;
    if (run_) {
      bytes_->ReleaseWithin(runStart_, std::min(behind, runEnd_));
      gaveBack_ = true;
    } else {
      bytes_->ReleaseBefore(behind);
    }
    nextRelease_ = itemStart_ + kReleaseStep;
  }
  // A table about to be filled from its start: its pages are made ahead.
  template <class Record>
  void PrepareTable(RecordTable<Record>& table, int count) {
    table.Reserve(static_cast<std::size_t>(count));
    pages_->Prepare(table.ReservedMemory().first, table.ReservedMemory().second);
  }

  // An item always takes at least one byte, so there is a byte behind it.
  void NoteComma() {
    if (content_[items_.position() - 1] == ',') [[unlikely]] NoteCommaLine();
  }
  void NoteCommaLine() {
    if (run_) {  // the comma lines are the reading in order's, in file order
      stoppedForMain_ = true;
      return;
    }
    if (!firstComma_) firstComma_ = items_.position() - 1;
    if (lines_ == nullptr) return;
    const int line = NextItemLine();  // the comma's own line: a comma ends no line
    if (lines_->commaLines.empty() || lines_->commaLines.back() != line) lines_->commaLines.push_back(line);
  }

  void NoteSuspect(std::string_view value, std::size_t length, char meant, std::string words) {
    if (run_) {  // the suspects are the reading in order's, in file order
      stoppedForMain_ = true;
      return;
    }
    if (suspects_.size() >= kSuspectsKept || value.empty()) return;
    const auto position = static_cast<std::size_t>(value.data() - content_.data());
    suspects_.push_back({position, length, meant, std::move(words)});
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
  template <class Table>
  void ReserveLines(Table FrameLines::*table, int count) {
    if (lines_ != nullptr) (lines_->*table).reserve(static_cast<std::size_t>(count));
  }
  template <class Record>
  Record* NewLines(std::vector<Record> FrameLines::*table) {
    return lines_ != nullptr ? &(lines_->*table).emplace_back() : nullptr;
  }
  // The lines of a record are noted in `record` as it is read (null when no
  // lines are kept), then kept in their compact table.
  template <class Record>
  Record* LinesOf(Record& record) const {
    return lines_ != nullptr ? &record : nullptr;
  }
  template <class Table, class Record>
  void KeepLines(Table FrameLines::*table, const Record* record) {
    if (record != nullptr) (lines_->*table).Append(*record);
  }
  // Record `number` of a table: a new last record when the table is read in
  // order, its place when the table was given all its records for runs. The
  // reading in order empties a place first: a run that was not taken may have
  // left values there that this record does not have.
  template <class Record>
  Record& RecordAt(RecordTable<Record>& table, int number) {
    if (number <= table.count()) return Emptied(table[number]);
    Record& record = table.AppendNew();
    filledTo_ = &record + 1;
    return record;
  }
  template <class Record>
  Record& LineAt(std::vector<Record>& table, int number) {
    const auto index = static_cast<std::size_t>(number - 1);
    return index < table.size() ? Emptied(table[index]) : table.emplace_back();
  }
  template <class Record>
  Record& Emptied(Record& record) const {
    if (emptyPlaces_) record = Record{};
    return record;
  }
  // The lines of a large table are noted in an open table of whole records,
  // where runs can write them at their place, and kept compact once the whole
  // table is read.
  template <class Record, class Lines>
  RecordBlocks BlocksOf(const RecordTable<Record>& table, std::vector<Lines> OpenLines::*lines) const {
    return {RecordBlock{table.ReservedMemory().first, sizeof(Record)},
            RecordBlock{lines_ != nullptr ? (openLines_.*lines).data() : nullptr, sizeof(Lines)}};
  }
  template <class Record>
  Record* LinesAt(std::vector<Record> OpenLines::*table, int number) {
    return lines_ != nullptr ? &LineAt(openLines_.*table, number) : nullptr;
  }
  // Every record of a table read in runs, and its lines, made before the runs
  // write into them.
  template <class Record, class Lines>
  void MakeRoom(RecordTable<Record>& table, std::vector<Lines> OpenLines::*lines, int count) {
    table.Resize(static_cast<std::size_t>(count));
    if (lines_ != nullptr) (openLines_.*lines).resize(static_cast<std::size_t>(count));
  }
  // The open lines of a table read whole into their compact table; the open
  // table is emptied and its memory given back.
  template <class Lines>
  void KeepOpenLines(std::vector<Lines>& open, CompactLines<Lines>& kept) {
    kept.reserve(open.size());
    for (const Lines& record : open) kept.Append(record);
    std::vector<Lines>().swap(open);
  }


  ParseFailure Failure(Fault fault, std::string words) const { return {fault, itemStart_, std::move(words)}; }
  ParseFailure ItemFailure(const FatalError& error) const {
    if (error.what() == std::string_view(kOverflow)) {
      return Failure(Fault::overflow, ValueOfRecordPhrase(place_, model_) + " è un numero troppo grande");
    }
    return Failure(Fault::pastEnd, EndOfFileWords(place_, model_));
  }

  // A count of records of `itemsEach` items at least: a whole number from 0 to
  // what the rest of the file can hold.
  int ReadCount(LayoutPart part, int which, std::size_t itemsEach) {
    place_.part = part;
    place_.value = which;
    const float count = ReadNumber();
    if (count < 0) throw Failure(Fault::negativeCount, CountName() + " è negativo");
    if (count != std::floor(count)) throw Failure(Fault::fractionalCount, CountName() + " non è un numero intero");
    const double remainingBytes = static_cast<double>(content_.size() - items_.position());
    constexpr double kLargestCount = 2147483647.0;  // the tables are numbered by int
    if (static_cast<double>(count) * static_cast<double>(itemsEach) > remainingBytes || count > kLargestCount) {
      throw Failure(Fault::countTooLarge, CountName() + " è maggiore di quanto il file contiene");
    }
    return static_cast<int>(count);
  }
  std::string CountName() const { return ValueOfRecordPhrase(place_, model_); }

  // Records are read straight into their place in the table, large tables in
  // runs on several threads.
  void ReadNodes(int count) {
    ReadRecords(model_.nodes, &OpenLines::nodes, &FrameLines::nodes, count, [](InputDataParser& parser, int i) { parser.ReadNode(i); });
  }
  template <class Record, class Lines, class Read>
  void ReadRecords(RecordTable<Record>& table, std::vector<Lines> OpenLines::*lines,
                   CompactLines<Lines> FrameLines::*kept, int count, Read read) {
    PrepareTable(table, count);
    if (lines_ != nullptr) (openLines_.*lines).reserve(static_cast<std::size_t>(count));
    ReadTableInRuns(
        *this, count, threads_, read, [this, &table, lines](int all) { MakeRoom(table, lines, all); },
        [this, &table, lines] { return BlocksOf(table, lines); });
    if (lines_ != nullptr) KeepOpenLines(openLines_.*lines, lines_->*kept);
  }
  void ReadNode(int i) {
    place_ = {LayoutPart::nodes, i};
    Node& node = RecordAt(model_.nodes, i);
    NodeLines* lines = LinesAt(&OpenLines::nodes, i);
    ReadText(node.x, 0, lines, &NodeLines::x);
    ReadText(node.y, 1, lines, &NodeLines::y);
    RestraintText& held = node.restraint;
    const std::string_view restraint =
        ReadTextWith([&held](std::string_view text) { held.SetCode(text); }, 2, lines, &NodeLines::restraint);
    // One look at the code's few bytes (as HasSpringConstant, a capital C
    // anywhere brings the spring constant); a library search would cost a
    // call for each of them.
    bool elastic = false;
    bool unknownLetter = false;
    for (const char c : restraint) {
      elastic |= c == 'C';
      unknownLetter |= c != '0' && c != '1' && c != 'C';
    }
    if (unknownLetter) [[unlikely]] SuspectRestraint(restraint, i);
    if (elastic) {
      ReadTextWith([&held](std::string_view text) { held.SetSpringConstant(text); }, 3, lines,
                   &NodeLines::springConstant);
    }
  }

  // A small c, or a letter the format does not know, may have been meant as
  // the C that brings a spring constant line.
  void SuspectRestraint(std::string_view code, int node) {
    if (code.find('C') != std::string_view::npos) return;  // its spring constant is read all the same
    const std::size_t letter = code.find_first_not_of("01");
    const std::string owner = "il nodo " + std::to_string(node) + " ha il codice di vincolo " + QuotedValue(code);
    const std::string why =
        code[letter] == 'c' ? ", con la c minuscola, che non è C" : ", con un carattere che il formato non conosce";
    NoteSuspect(code.substr(letter), 1, 'C',
                owner + why + ": la sua costante elastica non è letta e i valori che seguono sono letti fuori posto");
  }

  // The node numbers up to and including the first 0; at most 19 nodes.
  void ReadCrossbeams(int count) {
    PrepareTable(model_.crossbeams, count);
    ReserveLines(&FrameLines::crossbeams, count);
    for (int i = 1; i <= count; ++i) {
      place_ = {LayoutPart::crossbeams, i};
      Crossbeam& crossbeam = model_.crossbeams.AppendNew();  // all positions 0
      filledTo_ = &crossbeam + 1;
      CrossbeamLines record;
      CrossbeamLines* lines = LinesOf(record);
      for (int position = 1;; ++position) {
        place_.value = position - 1;
        NoteLine(lines, &CrossbeamLines::terminator);
        const float node = ReadNumber();
        if (node == 0) break;
        if (lines != nullptr) lines->nodes.push_back(lines->terminator);
        if (position > kMaxCrossbeamNodes) {
          throw Failure(Fault::crossbeamTooLong, "il traverso " + std::to_string(i) + " collega più di " +
                                                     std::to_string(kMaxCrossbeamNodes) + " nodi");
        }
        crossbeam[position] = node;
      }
      KeepLines(&FrameLines::crossbeams, lines);
    }
  }

  void ReadSections(int count) {
    PrepareTable(model_.sections, count);
    ReserveLines(&FrameLines::sections, count);
    for (int i = 1; i <= count; ++i) {
      place_ = {LayoutPart::sections, i};
      Section& section = model_.sections.AppendNew();
      filledTo_ = &section + 1;
      SectionLines record;
      SectionLines* lines = LinesOf(record);
      const std::string_view shape = ReadText(section.shape, 0, lines, &SectionLines::shape);
      if (shape != "R" && shape != "G" && shape != "g") [[unlikely]] SuspectShape(shape, i);
      ReadText(section.value1, 1, lines, &SectionLines::value1);
      ReadText(section.value2, 2, lines, &SectionLines::value2);
      if (SectionValueCount(section) == 3) ReadText(section.value3, 3, lines, &SectionLines::value3);
      KeepLines(&FrameLines::sections, lines);
    }
  }

  void SuspectShape(std::string_view shape, int section) {
    const std::string owner = "il tipo di sezione " + std::to_string(section) + " ha la forma " + QuotedValue(shape);
    const std::string why = shape == "r" ? ", minuscola, che non è R" : ", che il formato non conosce";
    NoteSuspect(shape, shape.size(), 'R',
                owner + why + ": ne sono letti tre valori e non due, e i valori che seguono sono letti fuori posto");
  }

  // 4 lines for a member of type "T", 6 for any other type (as they are written).
  void ReadMembers(int count) {
    ReadRecords(model_.members, &OpenLines::members, &FrameLines::members, count,
                [](InputDataParser& parser, int i) { parser.ReadMember(i); });
  }
  void ReadMember(int i) {
    place_ = {LayoutPart::members, i};
    Member& member = RecordAt(model_.members, i);
    MemberLines* lines = LinesAt(&OpenLines::members, i);
    ReadText(member.firstNode, 0, lines, &MemberLines::firstNode);
    ReadText(member.secondNode, 1, lines, &MemberLines::secondNode);
    // A view of the content is looked at before the next item is read:
    // the pages behind that item may be given back.
    MemberKindText& kind = member.kind;
    const std::string_view type =
        ReadTextWith([&kind](std::string_view text) { kind.SetType(text); }, 2, lines, &MemberLines::memberType);
    const bool winklerType = IsLetter(type, 'W') || IsLetter(type, 'w');
    const bool plainType = IsLetter(type, 'T');
    if (!plainType && !winklerType) [[unlikely]] SuspectMemberType(type, i);
    ReadTextWith([&kind](std::string_view text) { kind.SetSection(text); }, 3, lines, &MemberLines::section);
    if (!plainType) {
      ReadTextWith([&kind](std::string_view text) { kind.SetFoundationWidth(text); }, 4, lines,
                   &MemberLines::foundationWidth);
      ReadTextWith([&kind](std::string_view text) { kind.SetSubgradeModulus(text); }, 5, lines,
                   &MemberLines::subgradeModulus);
    }
  }

  void SuspectMemberType(std::string_view type, int member) {
    const std::string owner = "l'asta " + std::to_string(member) + " è di tipo " + QuotedValue(type);
    const std::string why = type == "t" ? ", minuscolo, che non è T" : ", che il formato non conosce";
    NoteSuspect(type, type.size(), 'T',
                owner + why + ": ne sono letti sei valori e non quattro, e i valori che seguono sono letti fuori posto");
  }

  void ReadLoads(int count, LoadTable& loads, CompactLines<LoadLines>* lines) {
    loads.Reserve(count);
    std::vector<LoadLines>* const open = lines != nullptr ? &openLines_.loads : nullptr;
    if (open != nullptr) open->reserve(static_cast<std::size_t>(count));
    loads_ = &loads;
    loadLines_ = open;
    loadsCount_ = static_cast<std::size_t>(count);
    loadValues_.assign(static_cast<std::size_t>(loads.valuesPerLoad()), 0);
    const auto makeRoom = [&loads, open](int all) {
      loads.Resize(all);
      if (open != nullptr) open->resize(static_cast<std::size_t>(all));
    };
    // Called once the first load is read: its values begin the table's block.
    const auto blocks = [&loads, open] {
      return RecordBlocks{RecordBlock{&loads.at(1, 1), sizeof(float) * static_cast<std::size_t>(loads.valuesPerLoad())},
                          RecordBlock{open != nullptr ? open->data() : nullptr, sizeof(LoadLines)}};
    };
    ReadTableInRuns(*this, count, threads_, [](InputDataParser& parser, int k) { parser.ReadLoad(k); }, makeRoom,
                    blocks);
    if (open != nullptr) KeepOpenLines(*open, *lines);
  }
  void ReadLoad(int k) {
    LoadTable& loads = *loads_;
    place_.record = k;
    // Read in order, the table grows by the load once its values are read;
    // read in runs, the load has its place already.
    const bool appended = k > loads.count();
    float* const values = appended ? loadValues_.data() : &loads.at(k, 1);
    LoadLines* loadLines = loadLines_ != nullptr ? &LineAt(*loadLines_, k) : nullptr;
    for (int column = 0; column < loads.valuesPerLoad(); ++column) {
      place_.value = column;
      if (loadLines != nullptr) (*loadLines)[static_cast<std::size_t>(column)] = NextItemLine();
      values[column] = ReadNumber();
    }
    if (!appended) return;
    loads.Append(loadValues_);
    // The table's values stand in the one block its Reserve made.
    const auto valuesEach = static_cast<std::size_t>(loads.valuesPerLoad());
    if (k == 1) pages_->Prepare(&loads.at(1, 1), loadsCount_ * valuesEach * sizeof(float));
    filledTo_ = &loads.at(k, loads.valuesPerLoad()) + 1;
  }

  // Load cases follow one another up to the end of the file; there is at least
  // one. Each begins with its two counts, then come its loads.
  void ReadLoadCases() {
    if (OnlyClosingFillerLeft()) {
      if (!lenient_ || !LastLineEnded()) {
        place_ = {LayoutPart::loadCaseCounts, 0, 0, 1};
        itemStart_ = items_.position();
        throw Failure(Fault::pastEnd, EndOfFileWords(place_, model_));
      }
      loadCaseEnd_ = LoadCaseEnd::noLoadCase;
      return;
    }
    do {
      if (!ReadLoadCase()) {
        loadCaseEnd_ = model_.loadCaseCount() == 0 ? LoadCaseEnd::noLoadCase : LoadCaseEnd::lastCaseDropped;
        return;
      }
    } while (!OnlyClosingFillerLeft());
  }

  // Reads one case into the model. False when the file ends inside it and the
  // reading is lenient: the case is left out whole.
  bool ReadLoadCase() {
    const int number = model_.loadCaseCount() + 1;
    try {
      LoadCaseLines* lines = NewLines(&FrameLines::loadCases);
      place_ = {LayoutPart::loadCaseCounts, 0, 0, number};
      NoteLine(lines, &LoadCaseLines::nodalCount);
      const int nodalCount = ReadCount(LayoutPart::loadCaseCounts, 0, kNodalLoadItems);
      NoteLine(lines, &LoadCaseLines::memberCount);
      const int memberCount = ReadCount(LayoutPart::loadCaseCounts, 1, kMemberLoadItems);
      LoadCase loadCase;
      place_ = {LayoutPart::nodalLoads, 0, 0, number};
      ReadLoads(nodalCount, loadCase.nodalLoads, lines != nullptr ? &lines->nodalLoads : nullptr);
      place_ = {LayoutPart::memberLoads, 0, 0, number};
      ReadLoads(memberCount, loadCase.memberLoads, lines != nullptr ? &lines->memberLoads : nullptr);
      model_.maxNodalLoads = std::max(model_.maxNodalLoads, nodalCount);
      model_.maxMemberLoads = std::max(model_.maxMemberLoads, memberCount);
      model_.loadCases.Append(std::move(loadCase));
      return true;
    } catch (const ParseFailure& failure) {
      if (!lenient_ || failure.fault != Fault::countTooLarge) throw;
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
  const bool lenient_;
  const TableThreads& threads_;
  FrameModel ownModel_;  // empty in a run
  FrameModel& model_ = ownModel_;
  LoadCaseEnd loadCaseEnd_ = LoadCaseEnd::complete;
  FrameLines* lines_;  // null: no lines are kept
  OpenLines ownOpenLines_;  // a run writes into those of the reading in order
  OpenLines& openLines_ = ownOpenLines_;
  int line_ = 1;
  std::size_t countedTo_ = 0;
  ReadingPlace place_;         // what is being read
  std::size_t itemStart_ = 0;  // where the item being read begins
  std::vector<SuspectValue> suspects_;
  std::optional<std::size_t> firstComma_;
  FileBytes* bytes_;  // null: the content is not the parser's to give back
  std::size_t nextProgress_ = kProgressStep;
  std::size_t nextRelease_ = kReleaseStep;
  PagesAhead* pages_ = nullptr;      // while the parse runs
  const void* filledTo_ = nullptr;  // the end of the last record read into its table
  LoadTable* loads_ = nullptr;        // the loads being read
  std::vector<LoadLines>* loadLines_ = nullptr;
  std::size_t loadsCount_ = 0;
  std::vector<float> loadValues_;  // a load read in order, before it joins its table
  const bool run_ = false;
  const std::size_t runStart_ = 0;
  std::size_t runEnd_ = std::string_view::npos;
  bool gaveBack_ = false;
  bool stoppedForMain_ = false;
  bool emptyPlaces_ = false;  // the places of a table read in runs may hold a run's values
};

// Where a parse of `content` stops; none when it reads to the end.
std::optional<std::size_t> FailurePosition(std::string_view content, bool lenient) {
  const TableThreads inOrder{.threads = 1};
  InputDataParser parser(content, lenient, nullptr, inOrder);
  try {
    parser.Parse();
  } catch (const ParseFailure& failure) {
    return failure.position;
  }
  return std::nullopt;
}

// Whether `suspect` sent the counts astray: read with the letter that gives
// the other count, the file reads on further than it did, or to its end.
bool SentTheCountsAstray(std::string& content, const SuspectValue& suspect, std::size_t stoppedAt, bool lenient) {
  const std::string original = content.substr(suspect.position, suspect.length);
  content.replace(suspect.position, suspect.length, suspect.meant + std::string(suspect.length - 1, ' '));
  const std::optional<std::size_t> stops = FailurePosition(content, lenient);
  content.replace(suspect.position, suspect.length, original);
  return !stops || *stops > stoppedAt;
}

// The line where a failed parse stopped: that of the item it could not read,
// or, when the file ended, of the last value it holds.
int StopLine(std::string_view content, const ParseFailure& failure) {
  if (failure.fault != Fault::pastEnd) return LineOf(content, failure.position);
  const std::size_t last = content.substr(0, failure.position).find_last_not_of(" \t\r\n");
  return last == std::string_view::npos ? 1 : LineOf(content, last);
}

// The refusal of a file whose parse failed: the first value before the stop
// that sent the counts astray (a comma outside quotes always does; a suspect
// letter when reading it as the other letter gets further), with the stop as
// a note; the stop alone when no such value is found.
InputDataRefusal Refusal(std::string_view content, const std::string& fileName, bool lenient,
                         const InputDataParser& parser, const ParseFailure& failure) {
  const RefusalPlace stop{StopLine(content, failure), failure.words};
  const RefusalPlace stopNote{stop.line, "la lettura si è fermata qui: " + failure.words};
  const std::size_t commaAt = parser.firstComma().value_or(std::string_view::npos);
  std::string tried;
  for (const SuspectValue& suspect : parser.suspects()) {
    if (suspect.position >= failure.position || suspect.position > commaAt) break;
    if (tried.empty()) tried = content;
    if (SentTheCountsAstray(tried, suspect, failure.position, lenient)) {
      return InputDataRefusal(fileName, {LineOf(content, suspect.position), suspect.words}, stopNote);
    }
  }
  if (commaAt < failure.position) {
    const int line = LineOf(content, commaAt);
    return InputDataRefusal(fileName, {line, CommaLineWords(line)}, stopNote);
  }
  return InputDataRefusal(fileName, stop);
}

// `bytes`, when given, holds `content`, and the pages the parse has left
// behind are given back.
LenientInputData Parse(std::string_view content, const std::string& fileName, bool lenient, FrameLines* lines,
                       const TableThreads& threads, FileBytes* bytes = nullptr) {
  if (!content.empty() && content.back() == kEndOfFileByte) content.remove_suffix(1);  // it marks the end
  if (CheckBytes(content, fileName) == LineEnds::lfOnly) {
    const std::string converted = WithCrLf(content);
    return Parse(converted, fileName, lenient, lines, threads);  // the same lines: LF stays LF
  }
  if (lines != nullptr) *lines = FrameLines{};
  InputDataParser parser(content, lenient, lines, threads, bytes);
  try {
    FrameModel model = parser.Parse();
    return {std::move(model), parser.loadCaseEnd()};
  } catch (const ParseFailure& failure) {
    if (bytes != nullptr && bytes->released()) throw BytesGivenBack{};
    throw Refusal(content, fileName, lenient, parser, failure);
  }
}

// The file read and parsed. A refusal tells the editor, which ends its run
// with it, that the file was left as it was. With `asRead`, the file is kept
// open there (the edit keeps the file as read).
LenientInputData Read(const std::string& fileName, bool lenient, FrameLines* lines, FileAsRead* asRead = nullptr) {
  const std::string note = "Lettura del file " + fileName + " interrotta: il file non è stato modificato.";
  try {
    std::optional<FileBytes> bytes;
    if (asRead != nullptr) {
      bytes.emplace(fileName, *asRead);
    } else {
      bytes.emplace(fileName);
    }
    try {
      return Parse(bytes->view(), fileName, lenient, lines, TableThreads{}, &*bytes);
    } catch (const BytesGivenBack&) {
    }
    // The refusal looks back at the values read before the stop: the bytes
    // given back are read again.
    bytes.reset();
    const FileBytes again(fileName);
    return Parse(again.view(), fileName, lenient, lines, TableThreads{});
  } catch (const InputDataRefusal& refusal) {
    throw InputDataRefusal(refusal.fileName(), refusal.cause(), refusal.stop(), note);
  } catch (const FatalError& error) {  // the file could not be opened or read
    throw InputDataRefusal(fileName, {0, error.what()}, std::nullopt, note);
  }
}

}  // namespace

FrameModel ParseInputDataFile(std::string_view content, const std::string& fileName, FrameLines* lines) {
  return Parse(content, fileName, false, lines, TableThreads{}).model;
}

FrameModel ParseInputDataFile(std::string_view content, const std::string& fileName, FrameLines* lines,
                              const TableThreads& setting) {
  return Parse(content, fileName, false, lines, setting).model;
}

FrameModel ReadInputDataFile(const std::string& fileName, FrameLines* lines) {
  return Read(fileName, false, lines).model;
}

LenientInputData ParseInputDataFileLeniently(std::string_view content, const std::string& fileName) {
  return Parse(content, fileName, true, nullptr, TableThreads{});
}

LenientInputData ParseInputDataFileLeniently(std::string_view content, const std::string& fileName,
                                             const TableThreads& setting) {
  return Parse(content, fileName, true, nullptr, setting);
}

LenientInputData ReadInputDataFileLeniently(const std::string& fileName) { return Read(fileName, true, nullptr); }

LenientInputData ReadInputDataFileLeniently(const std::string& fileName, FileAsRead& asRead) {
  return Read(fileName, true, nullptr, &asRead);
}
