#include "console/item_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "console/fatal_error.h"
#include "console/number_text.h"

namespace {

bool EndsNumberItem(char c) { return c == ' ' || c == ',' || c == '\r'; }
bool IsLeadingTextBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The position of the first of the bytes `ends` at or after `position`, the
// size of `content` when there is none. Eight bytes are looked at together:
// items are of every length, and a loop per byte would mispredict its end.
template <char... Ends>
std::size_t FindItemEnd(std::string_view content, std::size_t position) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; position + 8 <= content.size(); position += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, content.data() + position, 8);
      const std::uint64_t found = FlaggedBytes<Ends...>(word);
      if (found != 0) return position + static_cast<std::size_t>(std::countr_zero(found) / 8);
    }
  }
  while (position < content.size() && ((content[position] != Ends) && ...)) ++position;
  return position;
}

std::string_view TrimTextItem(std::string_view item) {
  std::size_t first = 0;
  while (first < item.size() && IsLeadingTextBlank(item[first])) ++first;
  item.remove_prefix(first);
  while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  return item;
}

// The position of the first character at or after `position` that is not a blank.
std::size_t SkipBlanks(std::string_view content, std::size_t position) {
  while (position < content.size() && content[position] == ' ') ++position;
  return position;
}

// Behind an item: blanks, then one comma or one CR with the LF that follows it.
std::size_t SkipSeparator(std::string_view content, std::size_t position) {
  position = SkipBlanks(content, position);
  if (position >= content.size()) return position;
  if (content[position] == ',') return position + 1;
  if (content[position] == '\r') {
    ++position;
    if (position < content.size() && content[position] == '\n') ++position;
  }
  return position;
}

// Almost every number item of a file is a plain decimal: an optional sign, then
// digits with at most one point, up to the end of the item. With at most 15
// digits both the digits as a whole number and the power of ten are exact
// doubles, so one division gives the correctly rounded double, as the general
// conversion does, and it is far inside the range of a single. The item is
// read in the same pass that finds its end.
constexpr int kPlainDigits = 15;
constexpr double kPowersOfTen[kPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

struct PlainDecimal {
  float value = 0;
  std::size_t end = 0;  // where the item ends
};

// Takes the digits from `next` on into `digits`; returns where they end. More
// than 19 digits wrap around, but so many are refused by the caller anyway.
const char* TakeDigits(const char* next, const char* end, std::uint64_t& digits) {
  for (; next < end; ++next) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*next)) - '0';
    if (digit > 9) break;
    digits = digits * 10 + digit;
  }
  return next;
}

std::optional<PlainDecimal> ReadPlainDecimal(std::string_view content, std::size_t position) {
  const char* next = content.data() + position;
  const char* const end = content.data() + content.size();
  const bool negative = next < end && *next == '-';
  if (next < end && (*next == '-' || *next == '+')) ++next;
  std::uint64_t digits = 0;
  const char* const wholeBegin = next;
  next = TakeDigits(next, end, digits);
  std::ptrdiff_t digitCount = next - wholeBegin;
  std::ptrdiff_t fractionDigits = 0;
  if (next < end && *next == '.') {
    const char* const fractionBegin = ++next;
    next = TakeDigits(next, end, digits);
    fractionDigits = next - fractionBegin;
    digitCount += fractionDigits;
  }
  if (next < end && !EndsNumberItem(*next)) return std::nullopt;
  if (digitCount == 0 || digitCount > kPlainDigits) return std::nullopt;
  double magnitude = static_cast<double>(digits);
  if (fractionDigits != 0) magnitude /= kPowersOfTen[fractionDigits];
  return PlainDecimal{static_cast<float>(negative ? -magnitude : magnitude),
                      static_cast<std::size_t>(next - content.data())};
}

// The number of an item by the general text-to-number rules.
std::optional<float> GeneralValue(std::string_view item) { return StoreAsSingle(TextToNumber(item)); }

}  // namespace

// The number print form on a line of its own, as the writer gives every
// number: a blank or a minus, digits with at most one point, one blank, CR LF
// (" 12.5 \r\n"). Read in one pass with no test of the content's end (there
// is room for the longest such line): the common case costs a third of the
// general rules. The same value as ReadPlainDecimal; empty for anything else.
constexpr std::size_t kLongestPrintLine = 1 + kPlainDigits + 1 + 3;

std::optional<PlainDecimal> ReadPrintFormLine(std::string_view content, std::size_t position) {
  if (content.size() - position < kLongestPrintLine) return std::nullopt;
  const char* const first = content.data() + position;
  if (*first != ' ' && *first != '-') return std::nullopt;
  const char* next = first + 1;
  const char* const limit = first + kLongestPrintLine - 3;
  std::uint64_t digits = 0;
  const auto takeDigits = [&] {
    const char* const from = next;
    for (unsigned digit = 0; next < limit && (digit = static_cast<unsigned char>(*next) - 48U) <= 9; ++next) {
      digits = digits * 10 + digit;
    }
    return next - from;
  };
  std::ptrdiff_t digitCount = takeDigits();
  std::ptrdiff_t fractionDigits = 0;
  if (*next == '.') {
    ++next;
    fractionDigits = takeDigits();
    digitCount += fractionDigits;
  }
  if (next[0] != ' ' || next[1] != '\r' || next[2] != '\n') return std::nullopt;
  if (digitCount == 0 || digitCount > kPlainDigits) return std::nullopt;
  double magnitude = static_cast<double>(digits);
  if (fractionDigits != 0) magnitude /= kPowersOfTen[fractionDigits];
  return PlainDecimal{static_cast<float>(*first == '-' ? -magnitude : magnitude),
                      static_cast<std::size_t>(next + 3 - content.data())};
}

void ItemReader::ReadItem(float& number) {
  if (AtEnd()) throw FatalError(kInputPastEnd);
  if (const std::optional<PlainDecimal> line = ReadPrintFormLine(content_, position_)) {
    position_ = line->end;
    number = line->value;
    return;
  }
  const std::size_t begin = SkipBlanks(content_, position_);
  if (const std::optional<PlainDecimal> plain = ReadPlainDecimal(content_, begin)) {
    position_ = SkipSeparator(content_, plain->end);
    number = plain->value;
    return;
  }
  const std::size_t end = FindItemEnd<' ', ',', '\r'>(content_, begin);
  const std::optional<float> value = GeneralValue(content_.substr(begin, end - begin));
  position_ = SkipSeparator(content_, end);
  if (!value) throw FatalError(kOverflow);
  number = *value;
}

void ItemReader::ReadItem(std::string& text) { text.assign(ReadTextItem()); }

std::string_view ItemReader::ReadAnyTextItem() {
  if (AtEnd()) throw FatalError(kInputPastEnd);
  std::size_t begin = SkipBlanks(content_, position_);
  std::size_t end = begin;
  std::string_view item;
  if (begin < content_.size() && content_[begin] == '"') {
    // A quoted item holds everything up to the closing quote, as it stands.
    ++begin;
    end = content_.find('"', begin);
    if (end == std::string_view::npos) end = content_.size();
    item = content_.substr(begin, end - begin);
    if (end < content_.size()) ++end;  // the closing quote
  } else {
    end = FindItemEnd<',', '\r'>(content_, begin);
    item = TrimTextItem(content_.substr(begin, end - begin));
  }
  position_ = SkipSeparator(content_, end);
  return item;
}
