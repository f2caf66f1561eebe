#pragma once
// The value of a field and its cursor while the field is edited.
// Cursor 0 is the append position just behind the last character; 1 to the
// value's length stands on that character. The value never grows beyond the
// capacity (the field's width, or a longer value's own length).
#include <string>

class FieldEdit {
 public:
  FieldEdit(std::string value, int capacity);

  // Each edit does nothing where it does not apply.
  void Type(char character);
  void Backspace();
  void Left();
  void Right();
  void Delete();
  // A full field has no append position: the cursor goes onto the last character.
  void SettleOnFullField();

  const std::string& value() const { return value_; }
  int cursor() const { return cursor_; }
  int capacity() const { return capacity_; }
  int length() const { return static_cast<int>(value_.size()); }
  bool full() const { return length() >= capacity_; }

 private:
  std::string value_;
  int capacity_;
  int cursor_;
};
