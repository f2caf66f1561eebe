#include "solve/text_table.h"

#include <algorithm>
#include <cmath>

#include "solve/report_numbers.h"

namespace {

constexpr int kDigits = 5;
constexpr double kRounding = 1e-9;

std::vector<double> ColumnLargest(const std::vector<std::vector<TableCell>>& rows, std::size_t columns) {
  std::vector<double> largest(columns, 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size() && c < columns; ++c) {
      if (const double* number = std::get_if<double>(&row[c])) largest[c] = std::max(largest[c], std::abs(*number));
    }
  }
  return largest;
}

std::string CellText(const TableCell& cell, double largest) {
  if (const std::string* text = std::get_if<std::string>(&cell)) return *text;
  const double number = std::get<double>(cell);
  return SignificantNumber(std::abs(number) < kRounding * largest ? 0 : number, kDigits);
}

std::string RightAligned(const std::string& text, std::size_t width) {
  const std::size_t shown = DisplayWidth(text);
  return std::string(width > shown ? width - shown : 0, ' ') + text;
}

}  // namespace

std::size_t DisplayWidth(const std::string& text) {
  // Every byte but the continuation bytes of UTF-8 starts a character.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string TextTable::Text(const std::string& title) const {
  const std::size_t columns = headings_.size();
  std::vector<double> largest = ColumnLargest(rows_, columns);
  for (double& l : largest) l = std::max(l, roundingScale_);
  std::vector<std::vector<std::string>> cells;
  std::vector<std::size_t> width(columns);
  for (std::size_t c = 0; c < columns; ++c) width[c] = DisplayWidth(headings_[c]);
  for (const auto& row : rows_) {
    std::vector<std::string>& line = cells.emplace_back();
    for (std::size_t c = 0; c < columns; ++c) {
      line.push_back(c < row.size() ? CellText(row[c], largest[c]) : std::string());
      width[c] = std::max(width[c], DisplayWidth(line.back()));
    }
  }
  std::string text = title + "\n";
  const auto addLine = [&](const std::vector<std::string>& line) {
    std::string out;
    for (std::size_t c = 0; c < columns; ++c) out += "  " + RightAligned(line[c], width[c]);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    text += out + "\n";
  };
  addLine(headings_);
  for (const auto& line : cells) addLine(line);
  return text;
}
