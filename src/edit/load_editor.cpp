/*
 * Edits one load of a load case through the shared record menu. The kind of the table selects a
 * form, nodal or member, and a single routine shows either one, so the two differ only in their
 * tables of rows, labels and masks. Values go straight into the load table as each field is left.
 */
#include "edit/load_editor.h"

#include <array>
#include <span>
#include <string>

#include "console/number_text.h"
#include "edit/record_edit_menu.h"

namespace {

constexpr RecordPrompts kLoadPrompts = {
    "NUMERO DEL CARICO PRECEDENTE",
    "NUMERO DEL CARICO DA CAMBIARE",
    "NUMERO DEL CARICO DA CANCELLARE",
};

// One value of a load: its label at column 5 and its field on the same row.
struct LoadFieldLine {
  int row;
  std::string_view label;
  int width;
  std::string_view mask;
};

constexpr int kNodalFieldColumn = 65;
// The order of the lines is the order of the values in a load: the first line is value 1, the node
// number, and the last is value 4.
constexpr std::array<LoadFieldLine, 4> kNodalLoadForm = {{
    {11, "Numero d' ordine del nodo caricato", 3, "1"},
    {13, "Componente in direzione X della forza concentrata (kN)  Fx=", 8, "1s"},
    {15, "Componente in direzione Y della forza concentrata (kN)  Fy=", 8, "1s"},
    {17, "Coppia concentrata (kN∙m)                               Mz=", 8, "1s"},
}};

// One column further right than the nodal fields, because the longest label here is one character
// longer.
constexpr int kMemberFieldColumn = 66;
constexpr std::array<LoadFieldLine, 3> kMemberLoadForm = {{
    {11, "Numero d' ordine dell' asta caricata", 3, "1"},
    {13, "Componente in direzione X del carico distribuito (kN/m)  px=", 8, "1s"},
    {15, "Componente in direzione Y del carico distribuito (kN/m)  py=", 8, "1s"},
}};

// The span points into the constant tables above, which outlive every call.
std::span<const LoadFieldLine> FormOf(LoadKind kind) {
  if (kind == LoadKind::nodal) return kNodalLoadForm;
  return kMemberLoadForm;
}

int FieldColumnOf(LoadKind kind) { return kind == LoadKind::nodal ? kNodalFieldColumn : kMemberFieldColumn; }

// A new load starts from empty fields, a changed one from its stored values.
void ShowLoadForm(Console& console, LoadTable& loads, int load, FormVariant variant) {
  const auto form = FormOf(loads.kind());
  const int column = FieldColumnOf(loads.kind());
  // All labels are printed before the first field opens, so the user sees the whole form while
  // typing.
  for (const LoadFieldLine& line : form) PrintLineAt(console, line.row, 5, line.label);
  // Values are counted from 1 in step with the lines, so a line added to a form needs a matching
  // value in the table.
  int value = 1;
  for (const LoadFieldLine& line : form) {
    std::string text = variant == FormVariant::change ? NumberToText(loads.at(load, value)) : std::string();
    loads.at(load, value) = EditNumberField(console, line.row, column, line.width, text, line.mask);
    ++value;
  }
}

}  // namespace

void LoadEditor(Console& console, LoadTable& loads, int& capacity, bool& changeFlag,
                const RecordActionSink& told) {
  // The second callback compares the count with the capacity: 6 loads where there was room for 5
  // raise it to 6, while fewer loads leave it as it is.
  EditOneRecord(
      console, loads, kLoadPrompts, changeFlag,
      [&](int load, FormVariant variant) { ShowLoadForm(console, loads, load, variant); },
      [&] {
        // A case that was full takes every case's room one load further.
        if (loads.count() > capacity) capacity = loads.count();
      },
      told);
}
