/*
 * Aligns and prints the report's tables. Cells lie in one flat vector, so a cell's column is its
 * index modulo the number of headings, and the row filler keeps that true by padding or dropping
 * cells. Writing goes over the cells first to find each column's largest magnitude and width, then
 * again to format them line by line into a chunk that is handed on to the sink.
 */
#include "solve/text_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int kDigits = 5;
constexpr double kRounding = 1e-9;
// The widest number of five significant digits: "-1.2346e-100".
constexpr std::size_t kNumberWidth = 12;

// Only double cells count; record numbers and texts leave a column's largest at 0.
std::vector<double> ColumnLargest(const std::vector<TableCell>& cells, std::size_t columns) {
  std::vector<double> largest(columns, 0);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (const double* number = std::get_if<double>(&cells[k]))
      largest[k % columns] = std::max(largest[k % columns], std::abs(*number));
  }
  return largest;
}

// One double is enough to make the whole column numeric, even if its other cells are texts.
bool IsNumberColumn(const std::vector<TableCell>& cells, std::size_t columns, std::size_t column) {
  for (std::size_t k = column; k < cells.size(); k += columns)
    if (std::holds_alternative<double>(cells[k])) return true;
  return false;
}

void AppendRightAligned(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t shown = DisplayWidth(text);
  // A text wider than its column is written whole. The test also keeps the unsigned subtraction
  // from wrapping round.
  out.append(width > shown ? width - shown : 0, ' ');
  out.append(text);
}

// A number to five significant digits, straight into the line.
void AppendNumber(std::string& out, double number, double largest, std::size_t width) {
  // With a largest of 250 the threshold is 2.5e-7: 1e-8 becomes 0, while 0.001 stays.
  if (std::abs(number) < kRounding * largest) number = 0;
  std::array<char, 32> buffer{};
  const char* end = buffer.data() + 1;
  // Negative zero compares equal to 0 too, so it is written without its sign.
  if (number == 0) {
    buffer[0] = '0';
  } else {
    // The general format picks the shorter notation: 1234.567 gives "1234.6" and 1234567 gives
    // "1.2346e+06". The buffer's 32 characters leave ample room for five digits.
    end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::general, kDigits).ptr;
  }
  AppendRightAligned(out, std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())), width);
}

}  // namespace

// Counts characters, not bytes, so that accents and signs do not shift the columns: "kN·m" takes 5
// bytes but 4 places.
std::size_t DisplayWidth(std::string_view text) {
  // Every byte but the continuation bytes of UTF-8 starts a character.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void TextTable::AddRow(std::initializer_list<TableCell> cells) {
  const std::size_t columns = headings_.size();
  std::size_t added = 0;
  for (const TableCell& cell : cells) {
    // Cells beyond the last heading are dropped. Write reads cells_[row + c] without a bounds test
    // and relies on complete rows.
    if (added++ < columns) cells_.push_back(cell);
  }
  for (; added < columns; ++added) cells_.emplace_back("");
}

void TextTable::Write(const std::string& title, ReportSink& sink) const {
  const std::size_t columns = headings_.size();
  std::vector<double> largest = ColumnLargest(cells_, columns);
  // Raises the reference and never lowers it; with the default scale of 0 each column is judged by
  // itself.
  for (double& l : largest) l = std::max(l, roundingScale_);
  // Number columns have one width; text columns are as wide as their widest text.
  std::vector<std::size_t> width(columns);
  for (std::size_t c = 0; c < columns; ++c)
    width[c] = std::max(DisplayWidth(headings_[c]), IsNumberColumn(cells_, columns, c) ? kNumberWidth : 0);
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    std::size_t shown = 0;
    // Doubles are not measured, since kNumberWidth already covers them; record numbers and texts
    // widen the column as needed.
    if (const int* number = std::get_if<int>(&cells_[k])) shown = std::to_string(*number).size();
    if (const char* const* text = std::get_if<const char*>(&cells_[k])) shown = DisplayWidth(*text);
    width[k % columns] = std::max(width[k % columns], shown);
  }
  ChunkedText chunked(sink);
  std::string& text = chunked.chunk();
  text.append(title);
  text.push_back('\n');
  // Strips the padding that a blank last cell leaves. It stops at a line feed, so lines already in
  // the chunk are not touched.
  const auto endLine = [&] {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text.push_back('\n');
    chunked.Next();
  };
  for (std::size_t c = 0; c < columns; ++c) {
    text.append("  ");
    AppendRightAligned(text, headings_[c], width[c]);
  }
  endLine();
  for (std::size_t row = 0; row < cells_.size(); row += columns) {
    for (std::size_t c = 0; c < columns; ++c) {
      const TableCell& cell = cells_[row + c];
      text.append("  ");
      if (const double* number = std::get_if<double>(&cell)) {
        AppendNumber(text, *number, largest[c], width[c]);
      } else if (const int* record = std::get_if<int>(&cell)) {
        AppendRightAligned(text, std::to_string(*record), width[c]);
      } else {
        AppendRightAligned(text, std::get<const char*>(cell), width[c]);
      }
    }
    endLine();
  }
}
