/*
 * Joins items with commas, the last with " e "; no items give an empty text.
 */
#include "check/enumeration.h"

std::string Enumeration(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t item = 0; item < items.size(); ++item) {
    if (item > 0) text += item + 1 == items.size() ? " e " : ", ";
    text += items[item];
  }
  return text;
}
