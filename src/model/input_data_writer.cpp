// Writing the model in the layout of the input data file: one value a line,
// every line ended by CR LF, texts as held (quoted where the item rules would
// not give them back), numbers in the number print form.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/input_data_file.h"
#include "model/input_data_stretches.h"
#include "model/input_data_writer.h"
#include "model/ordered_pieces.h"
#include "model/output_buffer.h"
#include "model/safe_save.h"

namespace {

// The bytes handed to the file at a time: large enough that the system calls
// cost nothing beside the formatting, small enough to stay in the caches.
constexpr std::size_t kPieceSize = std::size_t{1} << 18;
// On several threads each makes runs of the tables of about this size, which
// are handed to the file whole: every hand-over wakes a thread, which costs
// more than the formatting of a smaller run gains.
constexpr std::size_t kRunSize = std::size_t{1} << 20;
// Below this bound of the file's bytes (a file of about 4 MB) the threads'
// start and the hand-overs cost more than they save.
constexpr std::size_t kThreadsFrom = std::size_t{10} << 20;
constexpr int kMostThreads = 4;
// Bytes that stay in memory (the form of a frame, hashed) wait for no system
// call between pieces: the threads pay from a frame of about 1 MB, in short
// runs (a 1.5 MB frame's form in 1.8 ms where it took 2.5; a 6 MB one in 5
// where it took 11).
constexpr std::size_t kInMemoryThreadsFrom = std::size_t{3} << 20;
constexpr std::size_t kInMemoryRunSize = std::size_t{64} << 10;

// A byte that the reader refuses in a file: a control byte other than tab,
// CR and LF. CR and LF stand in a file only together, as a line end.
bool IsRefusedControlByte(char c) {
  return static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\r' && c != '\n';
}

// True when every CR and LF of `text` stands in a CR LF pair.
bool LineEndsInPairs(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

bool HoldsRefusedByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsRefusedControlByte) || !LineEndsInPairs(text);
}

// How a text value stands on its line so that the item rules give it back.
enum class TextForm {
  bare,       // as it stands: most values
  quoted,     // between double quotes: a comma, a line end, blanks at its ends
  behindTab,  // a leading double quote: the reader drops a leading tab
  mended,     // nothing gives it back: written with its double quotes as apostrophes
};

// A high bit in each byte of `word` that is a control byte or a comma, and
// possibly in bytes above such a byte (a borrow reaches them); none when
// there is none, and the lowest is exact.
std::uint64_t ControlOrCommaBytes(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  const std::uint64_t comma = word ^ (kOnes * ',');
  return (((word - kOnes * 32) & ~word) | ((comma - kOnes) & ~comma)) & kHighBits;
}
bool HoldsControlOrComma(std::uint64_t word) { return ControlOrCommaBytes(word) != 0; }

template <typename Word>
std::uint64_t Load(const char* in) {
  Word word = 0;
  std::memcpy(&word, in, sizeof word);
  return word;
}

bool IsPlainLongValue(std::string_view text) {
  const char* in = text.data();
  const std::size_t size = text.size();
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    if (HoldsControlOrComma(Load<std::uint64_t>(in + at))) return false;
  }
  return !HoldsControlOrComma(Load<std::uint64_t>(in + size - 8));
}

// A text of 1 to 7 bytes given as one number, byte i in bits 8i to 8i + 7,
// zeros above (FieldText::PackedBytes): only its own bytes are tested.
bool IsPlainShortValue(std::uint64_t packed, std::size_t size) {
  const auto byte = [packed](std::size_t at) { return static_cast<char>(packed >> 8 * at); };
  if (byte(0) == ' ' || byte(0) == '"' || byte(size - 1) == ' ') return false;
  const std::uint64_t textBytes = (std::uint64_t{1} << 8 * size) - 1;
  return (ControlOrCommaBytes(packed) & textBytes) == 0;
}

// Almost every value is a plain word or number of a few bytes: looked at in
// one or two words (overlapping), as the copy does.
bool IsPlainValue(std::string_view text) {
  const std::size_t size = text.size();
  if (size == 0) return true;
  if (text.front() == ' ' || text.front() == '"' || text.back() == ' ') return false;
  if (size >= 8) return IsPlainLongValue(text);
  return IsPlainShortValue(FieldText::PackedBytes(text), size);
}

TextForm FormOf(std::string_view text) {
  if (IsPlainValue(text)) return TextForm::bare;
  if (HoldsRefusedByte(text)) return TextForm::mended;
  const bool splits = text.find_first_of(",\r\n") != std::string_view::npos;
  const bool trimmed = !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ');
  const bool opensQuote = !text.empty() && text.front() == '"';
  if (!splits && !trimmed && !opensQuote) return TextForm::bare;
  if (text.find('"') == std::string_view::npos) return TextForm::quoted;
  if (!splits && !trimmed) return TextForm::behindTab;
  return TextForm::mended;
}

// The value a text that cannot be given back is written as: its double quotes
// become apostrophes and bytes the reader refuses become blanks, so that it
// can be quoted and reads back as written.
std::string Mended(std::string_view text) {
  std::string mended(text);
  for (std::size_t i = 0; i < mended.size(); ++i) {
    const bool pairedLineEnd = (mended[i] == '\r' && i + 1 < mended.size() && mended[i + 1] == '\n') ||
                               (mended[i] == '\n' && i > 0 && text[i - 1] == '\r');
    if (mended[i] == '"') {
      mended[i] = '\'';
    } else if (IsRefusedControlByte(mended[i]) || ((mended[i] == '\r' || mended[i] == '\n') && !pairedLineEnd)) {
      mended[i] = ' ';
    }
  }
  return mended;
}

// The records `stretch` covers of `table`, each handed to `write`.
template <class Record, class Write>
void EachRecord(const RecordTable<Record>& table, const FileStretch& stretch, Write write) {
  const auto first = table.begin() + (stretch.first - 1);
  std::for_each(first, first + stretch.count, write);
}

class InputDataWriter {
 public:
  // The writer holds the buffer while it writes, as its own member: the
  // compiler then keeps its fields at hand between the lines.
  InputDataWriter(const FrameModel& model, OutputBuffer& bytes) : model_(model), bytes_(std::move(bytes)), lent_(bytes) {}
  ~InputDataWriter() { lent_ = std::move(bytes_); }
  InputDataWriter(const InputDataWriter&) = delete;
  InputDataWriter& operator=(const InputDataWriter&) = delete;

  void Write(const FileStretch& stretch) {
    switch (stretch.part) {
      case FilePart::opening: return WriteOpening();
      case FilePart::nodes: return EachRecord(model_.nodes, stretch, [this](const Node& node) { WriteNode(node); });
      case FilePart::crossbeams:
        return EachRecord(model_.crossbeams, stretch, [this](const Crossbeam& crossbeam) { WriteCrossbeam(crossbeam); });
      case FilePart::modulus: return TextLine(model_.elasticModulus);
      case FilePart::sections:
        return EachRecord(model_.sections, stretch, [this](const Section& section) { WriteSection(section); });
      case FilePart::members:
        return EachRecord(model_.members, stretch, [this](const Member& member) { WriteMember(member); });
      case FilePart::loadCounts: return WriteLoadCounts(model_.loadCases[stretch.loadCase]);
      case FilePart::nodalLoads: return WriteLoads(model_.loadCases[stretch.loadCase].nodalLoads, stretch);
      case FilePart::memberLoads: return WriteLoads(model_.loadCases[stretch.loadCase].memberLoads, stretch);
    }
  }

 private:
  void WriteOpening() {
    TextLine(model_.heading);
    NumberLine(static_cast<float>(model_.nodeCount()));
    NumberLine(static_cast<float>(model_.memberCount()));
    NumberLine(static_cast<float>(model_.crossbeamCount()));
    NumberLine(static_cast<float>(model_.sectionCount()));
  }

  static char* LineEnd(char* out) {
    out[0] = '\r';
    out[1] = '\n';
    return out + kLineEnd;
  }

  void TextLine(std::string_view text) {
    if (IsPlainValue(text)) return BareTextLine(text);
    OtherTextLine(text);
  }

  // Nearly every value is a plain text held inside its FieldText: its bytes
  // go to the file as one word, and the line end is put behind them.
  void ValueLine(const FieldText& text) {
    const std::uint64_t packed = text.PackedInlineBytes();
    if (packed == 0) return TextLine(text.view());
    const std::size_t size = text.size();
    if (!IsPlainShortValue(packed, size)) return OtherTextLine(text.view());
    char* out = bytes_.Room(sizeof packed + 1);  // the word, and the LF behind its last byte
    std::memcpy(out, &packed, sizeof packed);
    bytes_.SetEnd(LineEnd(out + size));
  }

  // Kept out of the plain values' way, which then needs few registers.
  [[gnu::noinline]] void OtherTextLine(std::string_view text) {
    switch (FormOf(text)) {
      case TextForm::bare: return BareTextLine(text);
      case TextForm::quoted: return WrappedTextLine("\"", text, "\"");
      case TextForm::behindTab: return WrappedTextLine("\t", text, {});
      case TextForm::mended: return TextLine(Mended(text));
    }
  }

  void BareTextLine(std::string_view text) {
    char* out = bytes_.Room(text.size() + kLineEnd);
    bytes_.SetEnd(LineEnd(CopyText(text, out)));
  }

  void WrappedTextLine(std::string_view before, std::string_view text, std::string_view after) {
    char* out = bytes_.Room(before.size() + text.size() + after.size() + kLineEnd);
    out = CopyText(before, out);
    out = CopyText(text, out);
    bytes_.SetEnd(LineEnd(CopyText(after, out)));
  }

  void NumberLine(float number) {
    char* out = bytes_.Room(kLongestNumberLine);
    bytes_.SetEnd(LineEnd(AppendNumberPrintForm(number, out)));
  }

  void WriteNode(const Node& node) {
    ValueLine(node.x);
    ValueLine(node.y);
    ValueLine(node.restraint.code());
    if (HasSpringConstant(node)) ValueLine(node.restraint.springConstant());
  }

  // The node numbers, then the terminator 0; an empty list is its terminator alone.
  void WriteCrossbeam(const Crossbeam& crossbeam) {
    for (int position = 1; position <= kCrossbeamPositions && crossbeam[position] != 0; ++position) {
      NumberLine(crossbeam[position]);
    }
    NumberLine(0);
  }

  void WriteSection(const Section& section) {
    ValueLine(section.shape);
    ValueLine(section.value1);
    ValueLine(section.value2);
    if (SectionValueCount(section) == 3) ValueLine(section.value3);
  }

  // 4 lines for a member of type "T", 6 for any other type.
  void WriteMember(const Member& member) {
    ValueLine(member.firstNode);
    ValueLine(member.secondNode);
    ValueLine(member.kind.type());
    ValueLine(member.kind.section());
    if (member.kind.type() != "T") {
      ValueLine(member.kind.foundationWidth());
      ValueLine(member.kind.subgradeModulus());
    }
  }

  void WriteLoads(const LoadTable& loads, const FileStretch& stretch) {
    for (int load = stretch.first; load < stretch.first + stretch.count; ++load) {
      for (int column = 1; column <= loads.valuesPerLoad(); ++column) NumberLine(loads.at(load, column));
    }
  }

  void WriteLoadCounts(const LoadCase& loadCase) {
    NumberLine(static_cast<float>(loadCase.nodalLoads.count()));
    NumberLine(static_cast<float>(loadCase.memberLoads.count()));
  }

  const FrameModel& model_;
  OutputBuffer bytes_;
  OutputBuffer& lent_;
};

void WriteInOneThread(const FrameModel& model, const ByteSink& sink) {
  // A small file gets a buffer of its size, a large one the piece size.
  OutputBuffer bytes(std::min(ExpectedFileSize(model), kPieceSize), sink);
  {
    InputDataWriter writer(model, bytes);
    ForEachStretch(model, 0, [&writer](const FileStretch& stretch) { writer.Write(stretch); });
  }
  bytes.Drain();
}

void WriteOnThreads(const FrameModel& model, const ByteSink& sink, const WritingPlan& plan) {
  const std::vector<FileStretch> stretches = FileStretches(model, plan.runBytes);
  const std::vector<StretchGroup> groups = GroupedStretches(model, stretches, plan.runBytes);
  const auto makeGroup = [&](std::size_t index, OutputBuffer& bytes) {
    for (std::size_t i = groups[index].begin; i < groups[index].end; ++i) WriteStretch(model, stretches[i], bytes);
  };
  MakePiecesInOrder(groups.size(), makeGroup, sink, {plan.threads, plan.runBytes});
}

}  // namespace

void WriteStretch(const FrameModel& model, const FileStretch& stretch, OutputBuffer& bytes) {
  InputDataWriter(model, bytes).Write(stretch);
}

WritingPlan WritingPlanFor(const FrameModel& model) {
  if (ExpectedFileSize(model) < kThreadsFrom) return {};
  return {std::min(kMostThreads, CoresToRunOn()), kRunSize};
}

WritingPlan InMemoryWritingPlanFor(const FrameModel& model) {
  if (ExpectedFileSize(model) < kInMemoryThreadsFrom) return {};
  return {std::min(kMostThreads, CoresToRunOn()), kInMemoryRunSize};
}

void WriteInputDataBytes(const FrameModel& model, const ByteSink& sink) {
  WriteInputDataBytes(model, sink, WritingPlanFor(model));
}

void WriteInputDataBytes(const FrameModel& model, const ByteSink& sink, const WritingPlan& plan) {
  if (plan.threads <= 1) return WriteInOneThread(model, sink);
  bool handedAny = false;
  const ByteSink noted = [&](std::string_view piece) {
    handedAny = true;
    sink(piece);
  };
  try {
    WriteOnThreads(model, noted, plan);
  } catch (const std::bad_alloc&) {
    // The buffers of several threads did not fit where one would: memory
    // that is short (a rescue copy after it ran out) still gets its file.
    if (handedAny) throw;
    WriteInOneThread(model, sink);
  }
}

std::string InputDataFileBytes(const FrameModel& model) {
  std::string bytes;
  bytes.reserve(ExpectedFileSize(model));  // pages beyond the end are never touched
  WriteInputDataBytes(model, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

void WriteInputDataFile(const std::string& fileName, const FrameModel& model,
                        const std::optional<FileIdentity>& asRead) {
  SafeSave(fileName, [&model](const ByteSink& sink) { WriteInputDataBytes(model, sink); }, asRead);
}
