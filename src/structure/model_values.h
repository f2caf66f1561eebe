#pragma once
// The meaning of the model's own texts and numbers, read in this one place:
// is a text a number, which record does a reference name, where does a node
// stand. Everything beyond the dialogue reads the model through these.
#include <optional>
#include <string_view>

#include "model/frame_model.h"

// The number a text value stands for, when the whole text is one number that
// a single can hold; empty for anything else (an empty text too).
std::optional<double> NumberValue(std::string_view text);

// The record a reference names, when it is a whole number from 1 to `count`.
std::optional<int> ReferencedRecord(std::string_view text, int count);
std::optional<int> ReferencedRecord(float value, int count);

// Where a point of the frame stands (m; x to the right, y upward).
struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// Where a node stands, when both its coordinates are numbers.
std::optional<Point> NodePoint(const Node& node);
