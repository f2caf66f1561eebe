/*
 * Gives the rules their common wording and the handling of finding lists. A reference held as text
 * is first read as a number and then judged by the numeric form of ReferenceFault, so both kinds
 * end in the same phrases.
 */
#include "check/rule_support.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "console/number_text.h"
#include "model/message_text.h"
#include "model/record_table.h"

std::string NumberWords(float number) {
  std::string text = NumberToText(number);
  // Drops one leading space, so that " 31" fits into a sentence as "31"; a minus sign in that
  // place is kept.
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string Quoted(std::string_view text) { return QuotedValue(text); }

namespace {

std::string CountFault(int count, const TableWords& words) {
  if (count == 0) return words.none;
  if (count == 1) return words.one;
  return words.many + std::to_string(count);
}

}  // namespace

std::optional<std::string> ReferenceFault(float value, int count, const TableWords& words) {
  if (ReferencedRecord(value, count)) return std::nullopt;
  // Tested before the range, so with 30 nodes 2.5 is called not whole, while 0 and 31 both get ",
  // ma i nodi sono 30".
  if (value != std::floor(value)) return ", che non è un numero intero";
  return CountFault(count, words);
}

std::optional<std::string> ReferenceFault(std::string_view text, int count, const TableWords& words) {
  const std::optional<double> value = NumberValue(text);
  if (!value) return ", che non è un numero";
  return ReferenceFault(static_cast<float>(*value), count, words);
}

// The findings of a single rule come in line order already: then nothing moves.
void SortByLine(std::vector<Finding>& findings) {
  const auto byLine = [](const Finding& a, const Finding& b) { return a.line < b.line; };
  if (std::is_sorted(findings.begin(), findings.end(), byLine)) return;
  // A stable sort keeps findings on the same line in the order in which the rules added them.
  std::stable_sort(findings.begin(), findings.end(), byLine);
}

void Append(std::vector<Finding>& findings, std::vector<Finding> more) {
  findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

Finding ErrorAt(int line, std::string message) { return {line, FindingLevel::error, std::move(message)}; }
Finding WarningAt(int line, std::string message) { return {line, FindingLevel::warning, std::move(message)}; }
