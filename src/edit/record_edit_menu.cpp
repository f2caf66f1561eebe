/*
 * Supplies the screen steps from which an editor pass is built: the menu turns a key into a
 * choice, the prompt turns a typed number into a checked record number, and the field functions
 * edit one text each. Every field ends up in the std::string form of EditFormField, which converts
 * the mask to code page 437 and puts the form colours back.
 */
#include "edit/record_edit_menu.h"

#include <string>

#include "console/cp437.h"
#include "console/keyboard_input.h"
#include "console/keys.h"
#include "console/number_text.h"
#include "console/toolkit.h"
#include "field/input_field.h"
#include "model/record_table.h"

namespace {

constexpr std::string_view kRecordEditMenuText =
    "  INVIO - Lascia così      1 - Inserisci      2 - Cambia      3 - Cancella  ";
constexpr std::string_view kFieldColours = "0708";

// An empty result means a key without a meaning here, and sends the menu back to waiting.
std::optional<RecordEditChoice> ChoiceOfKey(const std::string& key) {
  if (key == kEnterKey) return RecordEditChoice::keep;
  if (key == "1") return RecordEditChoice::insert;
  if (key == "2") return RecordEditChoice::change;
  if (key == "3") return RecordEditChoice::remove;
  return std::nullopt;
}

}  // namespace

void SetFormColours(Console& console) { console.SetColours(0, 3); }

RecordEditChoice RecordEditMenu(Console& console) {
  // Made once: a long list shows the menu under each of its pages.
  static const std::string menu = Cp437(kRecordEditMenuText);
  console.SetColours(14, 0);
  console.SetCursor(23, 3);
  console.PrintLine(menu);
  // Set before the wait, so that the number prompt that follows is no longer in the menu's
  // colours.
  SetFormColours(console);
  std::string key;
  for (;;) {
    WaitKey(console, key);
    const auto choice = ChoiceOfKey(key);
    if (!choice) continue;
    // An action may change the table the list above shows: its page, which
    // keys already waiting may have kept unpainted, is painted before.
    if (*choice != RecordEditChoice::keep) console.PaintDeferred();
    return *choice;
  }
}

// An insertion passes 0 as `lowest`, and 0 then puts the record before the first. For a change or
// deletion in an empty table the range is 1 to 0, which no number meets.
std::optional<int> AskRecordNumber(Console& console, std::string_view utf8Prompt, int lowest, int highest) {
  float typed = 0;
  console.SetCursor(24, 4);
  KeyboardInput(console, Cp437(utf8Prompt), PromptForm::questionMark, {&typed});
  return RecordNumber(typed, lowest, highest);
}

void EditFormField(Console& console, int row, int column, int width, std::string& value, std::string_view mask) {
  std::string exitKey;
  InputField(console, row, column, width, value, Cp437(mask), kFieldColours, exitKey);
  SetFormColours(console);
}

// The field works on a copy; the model's value is replaced only once the field has ended.
void EditFormField(Console& console, int row, int column, int width, FieldText& value, std::string_view mask) {
  std::string text = value.str();
  EditFormField(console, row, column, width, text, mask);
  value = text;
}

float EditNumberField(Console& console, int row, int column, int width, std::string& text, std::string_view mask) {
  for (;;) {
    EditFormField(console, row, column, width, text, mask);
    // `text` keeps what was typed, so the repeated field starts from the refused number.
    if (const auto number = StoreAsSingle(TextToNumber(text))) return *number;
  }
}
