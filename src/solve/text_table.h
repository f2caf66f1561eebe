#pragma once
// A table of the text report: a heading per column, cells that are texts or
// numbers, every column right-aligned (numbers in one width). Numbers are written
// to five significant digits; within a column, a number a billion times
// smaller than the column's largest is rounding and is written as 0.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "solve/report_sink.h"

using TableCell = std::variant<std::string, double>;

class TextTable {
 public:
  explicit TextTable(std::vector<std::string> headings) : headings_(std::move(headings)) {}
  void AddRow(std::vector<TableCell> cells) { rows_.push_back(std::move(cells)); }
  bool empty() const { return rows_.empty(); }
  // Rounding is judged against at least this magnitude in every column.
  void SetRoundingScale(double scale) { roundingScale_ = scale; }
  // The title, the heading line and the rows, each ending with a line feed.
  void Write(const std::string& title, ReportSink& sink) const;

 private:
  std::vector<std::string> headings_;
  std::vector<std::vector<TableCell>> rows_;
  double roundingScale_ = 0;
};

// The characters of UTF-8 text, as a terminal shows them side by side.
std::size_t DisplayWidth(std::string_view text);
