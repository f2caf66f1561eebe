#pragma once
// What every record editor has in common: the menu below a review list, the
// choice of action, and the record-number prompt with its range check.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/toolkit.h"
#include "model/edit_history.h"
#include "model/field_text.h"

enum class RecordEditChoice { keep, insert, change, remove };
enum class FormVariant { insert, change };

// The three record-number prompts of one editor, UTF-8, and whether the
// screen is cleared after the number of a record to delete has been typed
// (the section types leave the menu and the prompt standing; their list
// redraws the screen).
struct RecordPrompts {
  std::string_view insert;
  std::string_view change;
  std::string_view remove;
  bool deletionClearsScreen = true;
};

// Draws the record menu on row 23 over whatever the list left there and waits
// for Enter, "1", "2" or "3"; any other key is ignored.
RecordEditChoice RecordEditMenu(Console& console);

// Asks one number at row 24, column 4 in the question-mark form. Gives the
// record it names when it is a whole number from `lowest` to `highest`.
std::optional<int> AskRecordNumber(Console& console, std::string_view utf8Prompt, int lowest, int highest);

// Edits `value` in a field with the colours every form uses, leaving the
// form's own colours (black on cyan) set afterwards. The key that ended the
// field does not matter: every field of a form is visited once, in order.
void EditFormField(Console& console, int row, int column, int width, std::string& value, std::string_view mask);
// The same for a value of the model.
void EditFormField(Console& console, int row, int column, int width, FieldText& value, std::string_view mask);

// Edits a number's text like EditFormField and gives the number it stands for
// as a single (0 for a text without one). A text too large for a single is
// asked again in the same field.
float EditNumberField(Console& console, int row, int column, int width, std::string& text, std::string_view mask);

// Sets the colours of the forms and prompts: black on cyan.
void SetFormColours(Console& console);

// Told after an editor's action on record `number`, once the table holds it,
// so that the edit can follow which record of the file as read each one is.
using RecordActionSink = std::function<void(RecordAction action, int number)>;

struct NoRebuildStep {
  void operator()() const {}
};

// One pass of a record editor over `table` (a RecordTable or a LoadTable):
// menu, choice, record number, at most one action. `showForm(number, variant)`
// edits record `number` in place; `rebuilt()` runs after the table has grown
// or shrunk; `told` hears of the action when it is done. A number out of
// range or with a fraction changes nothing, but still sets changeFlag so that
// the list is shown again from its start.
template <class Table, class Form, class Rebuilt = NoRebuildStep>
void EditOneRecord(Console& console, Table& table, const RecordPrompts& prompts, bool& changeFlag, Form&& showForm,
                   Rebuilt&& rebuilt = {}, const RecordActionSink& told = {}) {
  const RecordEditChoice choice = RecordEditMenu(console);
  if (choice == RecordEditChoice::keep) return;
  const int count = table.count();
  const std::optional<int> record =
      choice == RecordEditChoice::insert   ? AskRecordNumber(console, prompts.insert, 0, count)
      : choice == RecordEditChoice::change ? AskRecordNumber(console, prompts.change, 1, count)
                                           : AskRecordNumber(console, prompts.remove, 1, count);
  changeFlag = true;
  if (choice != RecordEditChoice::remove || prompts.deletionClearsScreen) console.ClearScreen();
  if (!record) return;
  switch (choice) {
    case RecordEditChoice::insert:
      table.InsertBehind(*record);
      rebuilt();
      showForm(*record + 1, FormVariant::insert);
      if (told) told(RecordAction::inserted, *record + 1);
      break;
    case RecordEditChoice::change:
      showForm(*record, FormVariant::change);
      if (told) told(RecordAction::changed, *record);
      break;
    case RecordEditChoice::remove:
      table.Delete(*record);
      rebuilt();
      if (told) told(RecordAction::deleted, *record);
      break;
    case RecordEditChoice::keep:
      break;
  }
  SetFormColours(console);
}
