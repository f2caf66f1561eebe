#pragma once
// A table of the text report: a heading per column, cells that are texts or
// numbers, every column right-aligned to its widest cell. Numbers are written
// to five significant digits; within a column, a number a billion times
// smaller than the column's largest is rounding and is written as 0.
#include <string>
#include <variant>
#include <vector>

using TableCell = std::variant<std::string, double>;

class TextTable {
 public:
  explicit TextTable(std::vector<std::string> headings) : headings_(std::move(headings)) {}
  void AddRow(std::vector<TableCell> cells) { rows_.push_back(std::move(cells)); }
  bool empty() const { return rows_.empty(); }
  // Rounding is judged against at least this magnitude in every column.
  void SetRoundingScale(double scale) { roundingScale_ = scale; }
  // The title, the heading line and the rows, each ending with a line feed.
  std::string Text(const std::string& title) const;

 private:
  std::vector<std::string> headings_;
  std::vector<std::vector<TableCell>> rows_;
  double roundingScale_ = 0;
};

// The characters of UTF-8 text, as a terminal shows them side by side.
std::size_t DisplayWidth(const std::string& text);
