#pragma once
// Items of a text file, read by the file item rules: a number item runs to a
// blank, a comma or a line end; a text item to a comma or a line end (or between
// double quotes); after an item, blanks and one comma or one CR LF are consumed.
#include <cstddef>
#include <string>
#include <string_view>

class ItemReader {
 public:
  // `content` must outlive the reader.
  explicit ItemReader(std::string_view content) : content_(content) {}

  // Throws FatalError kInputPastEnd when nothing is left, kOverflow for a
  // number too large for a single.
  void ReadItem(float& number);
  void ReadItem(std::string& text);
  // The same for a text item, as a view of its bytes in the content.
  std::string_view ReadTextItem();
  bool AtEnd() const { return position_ >= content_.size(); }
  std::size_t position() const { return position_; }

 private:
  std::string_view content_;
  std::size_t position_ = 0;
};
