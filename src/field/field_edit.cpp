#include "field/field_edit.h"

#include <algorithm>
#include <utility>

FieldEdit::FieldEdit(std::string value, int capacity)
    : value_(std::move(value)), capacity_(std::max(capacity, length())), cursor_(value_.empty() ? 0 : 1) {}

void FieldEdit::Type(char character) {
  if (full()) return;
  if (cursor_ == 0) {
    value_.push_back(character);
  } else {
    // Inserted in front of the character under the cursor, which keeps the cursor.
    value_.insert(value_.begin() + (cursor_ - 1), character);
    ++cursor_;
  }
}

void FieldEdit::Backspace() {
  if (value_.empty()) return;
  if (cursor_ == 0) {
    value_.pop_back();
  } else if (cursor_ >= 2) {
    value_.erase(value_.begin() + (cursor_ - 2));
    --cursor_;
  }
}

void FieldEdit::Left() {
  if (cursor_ == 1) return;
  cursor_ = cursor_ == 0 ? length() : cursor_ - 1;
}

void FieldEdit::Right() {
  if (cursor_ == 0 || cursor_ == capacity_) return;
  ++cursor_;
  // From the last-but-one character Right goes straight to the append position.
  if (cursor_ >= length()) cursor_ = 0;
}

void FieldEdit::Delete() {
  if (cursor_ == 0) return;
  value_.erase(value_.begin() + (cursor_ - 1));
  if (cursor_ > length()) cursor_ = 0;
}

void FieldEdit::SettleOnFullField() {
  if (cursor_ == 0 && full()) cursor_ = length();
}
