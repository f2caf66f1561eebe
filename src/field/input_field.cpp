#include "field/input_field.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "console/frame.h"
#include "console/keys.h"
#include "console/number_text.h"
#include "console/toolkit.h"
#include "console/whole_number.h"
#include "field/field_edit.h"
#include "field/field_mask.h"

namespace {

// From a colour text such as "0708": first = 7, last = 8. The field is drawn
// last on first, the cursor cell first on last.
struct FieldColours {
  int first = 0;
  int last = 0;
};

int ColourNumber(std::string_view digits) {
  // A number no colour can have is refused by SetColours.
  return WholeNumber(TextToNumber(digits)).value_or(-1);
}

FieldColours ReadFieldColours(std::string_view colours) {
  const std::string_view lastTwo = colours.size() >= 2 ? colours.substr(colours.size() - 2) : colours;
  return {ColourNumber(colours.substr(0, 2)), ColourNumber(lastTwo)};
}

// The mask's characters less those the input data file cannot carry in a value.
FieldMask AdmittedCharacters(std::string_view mask, BlankRule blanks) {
  FieldMask result = ParseFieldMask(mask);
  std::erase(result.admitted, ',');
  if (blanks == BlankRule::refused) std::erase(result.admitted, ' ');
  return result;
}

// The key as the field takes it: a small letter as its capital under the
// conversion, a comma as the decimal point in a number field.
std::string TakenKey(std::string key, const FieldMask& mask) {
  if (mask.upperCase) key = UpperCaseKey(std::move(key));
  if (mask.decimalComma && key == ",") key = ".";
  return key;
}

bool EndsField(const std::string& key) {
  return key == kEnterKey || key == kEscKey || key == kPgUpKey || key == kPgDnKey;
}

void ApplyKey(FieldEdit& edit, const std::string& key, const FieldMask& mask) {
  if (key.size() == 1 && mask.Admits(key[0]) && !edit.full()) {
    edit.Type(key[0]);
  } else if (key == kBackspaceKey) {
    edit.Backspace();
  } else if (key == kLeftKey) {
    edit.Left();
  } else if (key == kRightKey) {
    edit.Right();
  } else if (key == kDeleteKey) {
    edit.Delete();
  }
  // Every other key only causes the redraw.
}

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

// Draws the field in its cells. A value handed in longer than the field's width
// widens the field to the value's length as far as the row allows; beyond that
// the cells show the part of the value around the cursor.
class FieldDrawing {
 public:
  FieldDrawing(Console& console, int row, int column, int cells, FieldColours colours)
      : console_(console), row_(row), column_(column), cells_(cells), colours_(colours) {}

  void Draw(const FieldEdit& edit) {
    KeepCursorInView(edit);
    const std::string_view shown = std::string_view(edit.value()).substr(offset_, cells_);
    const int shownLength = static_cast<int>(shown.size());
    SetFieldColours();
    console_.SetCursor(row_, column_);
    if (edit.cursor() == 0) {
      console_.PrintText(shown);
      std::string mark = "_";
      mark += Blanks(cells_ - shownLength - 1);
      console_.PrintLine(mark);
      return;
    }
    const int cell = edit.cursor() - offset_;  // 1-based within the cells
    console_.PrintText(shown.substr(0, cell - 1));
    SetCursorColours();
    console_.PrintText(shown.substr(cell - 1, 1));
    SetFieldColours();
    console_.PrintText(shown.substr(cell));
    console_.PrintLine(Blanks(cells_ - shownLength));
  }

  // The plain field without a cursor, from the value's first character.
  void DrawPlain(const std::string& value) {
    const std::string_view shown = std::string_view(value).substr(0, cells_);
    SetFieldColours();
    console_.SetCursor(row_, column_);
    console_.PrintLine(std::string(shown) + Blanks(cells_ - static_cast<int>(shown.size())));
  }

 private:
  void SetFieldColours() { console_.SetColours(colours_.last, colours_.first); }
  void SetCursorColours() { console_.SetColours(colours_.first, colours_.last); }

  // Only a value longer than the cells ever moves the view from its start.
  void KeepCursorInView(const FieldEdit& edit) {
    const int cursorIndex = edit.cursor() == 0 ? edit.length() : edit.cursor() - 1;
    const int drawnLength = edit.length() + (edit.cursor() == 0 ? 1 : 0);
    offset_ = std::min(offset_, std::max(drawnLength - cells_, 0));
    if (cursorIndex < offset_) offset_ = cursorIndex;
    if (cursorIndex >= offset_ + cells_) offset_ = cursorIndex - cells_ + 1;
  }

  Console& console_;
  int row_;
  int column_;
  int cells_;
  FieldColours colours_;
  int offset_ = 0;
};

int CellsOfField(int column, int width, int capacity) {
  const int roomOnRow = kScreenColumns + 1 - column;
  return std::max(width, std::min(capacity, roomOnRow));
}

}  // namespace

void InputField(Console& console, int row, int column, int width, std::string& value,
                std::string_view mask, std::string_view colours, std::string& exitKey, BlankRule blanks) {
  const FieldColours fieldColours = ReadFieldColours(colours);
  const FieldMask admitted = AdmittedCharacters(mask, blanks);
  FieldEdit edit(value, width);
  FieldDrawing drawing(console, row, column, CellsOfField(column, width, edit.capacity()), fieldColours);

  drawing.Draw(edit);
  std::string key;
  do {
    WaitKey(console, key);
    key = TakenKey(std::move(key), admitted);
    ApplyKey(edit, key, admitted);
    edit.SettleOnFullField();
    drawing.Draw(edit);
  } while (!EndsField(key));

  drawing.DrawPlain(edit.value());
  value = edit.value();
  exitKey = key;
}
