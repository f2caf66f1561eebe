#include "console/item_reader.h"

#include <optional>

#include "console/fatal_error.h"
#include "console/number_text.h"

namespace {

bool EndsNumberItem(char c) { return c == ' ' || c == ',' || c == '\r'; }
bool EndsTextItem(char c) { return c == ',' || c == '\r'; }
bool IsLeadingTextBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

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

}  // namespace

void ItemReader::ReadItem(float& number) {
  if (AtEnd()) throw FatalError(kInputPastEnd);
  std::size_t end = SkipBlanks(content_, position_);
  const std::size_t begin = end;
  while (end < content_.size() && !EndsNumberItem(content_[end])) ++end;
  const std::optional<float> value = StoreAsSingle(TextToNumber(content_.substr(begin, end - begin)));
  position_ = SkipSeparator(content_, end);
  if (!value) throw FatalError(kOverflow);
  number = *value;
}

void ItemReader::ReadItem(std::string& text) {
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
    while (end < content_.size() && !EndsTextItem(content_[end])) ++end;
    item = TrimTextItem(content_.substr(begin, end - begin));
  }
  text.assign(item);
  position_ = SkipSeparator(content_, end);
}
