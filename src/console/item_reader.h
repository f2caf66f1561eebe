#pragma once
// Items of a text file, read by the file item rules: a number item runs to a
// blank, a comma or a line end; a text item to a comma or a line end (or between
// double quotes); after an item, blanks and one comma or one CR LF are consumed.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A high bit in each byte of `word` that is one of `Bytes`, so that eight
// bytes of a file are looked at together. Bits above the lowest may be
// spurious; the lowest is exact.
template <char... Bytes>
std::uint64_t FlaggedBytes(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  const auto zeroBytes = [](std::uint64_t bytes) { return (bytes - kOnes) & ~bytes & kHighBits; };
  return (zeroBytes(word ^ (kOnes * static_cast<unsigned char>(Bytes))) | ...);
}

class ItemReader {
 public:
  // `content` must outlive the reader.
  explicit ItemReader(std::string_view content) : content_(content) {}
  // Reads on from `position`, as a reader that has just read up to there.
  ItemReader(std::string_view content, std::size_t position) : content_(content), position_(position) {}

  // Throws FatalError kInputPastEnd when nothing is left, kOverflow for a
  // number too large for a single.
  void ReadItem(float& number);
  void ReadItem(std::string& text);
  // The same for a text item, as a view of its bytes in the content.
  std::string_view ReadTextItem() {
    const std::size_t lineEnd = BareTextLineEnd();
    if (lineEnd == kNotBare) return ReadAnyTextItem();
    const std::string_view item = content_.substr(position_, lineEnd - position_);
    position_ = lineEnd + 2;  // CR LF
    return item;
  }
  bool AtEnd() const { return position_ >= content_.size(); }
  std::size_t position() const { return position_; }

 private:
  static constexpr std::size_t kNotBare = std::string_view::npos;

  std::string_view ReadAnyTextItem();
  // Nearly every text item of a file is a bare value alone on its line: no
  // blank, comma or double quote and no tab or LF at its start. Where the next
  // item is such a value of at most 7 bytes, the position of its CR; kNotBare
  // otherwise, and the general rules read it. Kept here so that the common
  // case costs no call.
  std::size_t BareTextLineEnd() const;
  std::string_view content_;
  std::size_t position_ = 0;
};

inline std::size_t ItemReader::BareTextLineEnd() const {
  const std::size_t begin = position_;
  if (std::endian::native != std::endian::little || begin + 8 > content_.size()) return kNotBare;
  const char first = content_[begin];
  if (first == ' ' || first == '"' || first == '\t' || first == '\n') return kNotBare;
  // The first blank, comma or CR among the 8 bytes.
  std::uint64_t word = 0;
  std::memcpy(&word, content_.data() + begin, 8);
  const std::uint64_t found = FlaggedBytes<' ', ',', '\r'>(word);
  if (found == 0) return kNotBare;
  const std::size_t end = begin + static_cast<std::size_t>(std::countr_zero(found) / 8);
  // `end` + 1 is inside the 8 bytes unless `end` is their last.
  if (content_[end] != '\r' || end + 1 >= content_.size() || content_[end + 1] != '\n') return kNotBare;
  return end;
}
