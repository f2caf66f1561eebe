#pragma once
// A table of the text report: a heading per column, cells that are texts or
// numbers, every column right-aligned (numbers in one width). Numbers are written
// to five significant digits; within a column, a number a billion times
// smaller than the column's largest is rounding and is written as 0.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "solve/report_sink.h"

// A number, a record number, or a text that outlives the table (a literal).
using TableCell = std::variant<double, int, const char*>;

class TextTable {
 public:
  explicit TextTable(std::vector<std::string> headings) : headings_(std::move(headings)) {}
  // As many cells as there are headings, or fewer (the rest blank).
  void AddRow(std::initializer_list<TableCell> cells);
  bool empty() const { return cells_.empty(); }
  void Reserve(std::size_t rows) { cells_.reserve(rows * headings_.size()); }
  // Rounding is judged against at least this magnitude in every column.
  void SetRoundingScale(double scale) { roundingScale_ = scale; }
  // The title, the heading line and the rows, each ending with a line feed.
  void Write(const std::string& title, ReportSink& sink) const;

 private:
  std::vector<std::string> headings_;
  // Row after row, each as wide as the headings: one allocation for a table
  // of a large frame, not one a row.
  std::vector<TableCell> cells_;
  double roundingScale_ = 0;
};

// The characters of UTF-8 text, as a terminal shows them side by side.
std::size_t DisplayWidth(std::string_view text);
