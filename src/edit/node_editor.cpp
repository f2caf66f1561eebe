/*
 * Edits one node per pass: EditOneRecord runs the menu, the number prompt and the table change,
 * and calls back into the form for an insertion or a change. The form writes each field into the
 * node in the table as soon as it is left, so there is no step that takes back a half-filled form.
 */
#include "edit/node_editor.h"

#include <string>

#include "console/number_text.h"
#include "edit/record_edit_menu.h"

namespace {

constexpr RecordPrompts kNodePrompts = {
    "NUMERO DEL NODO PRECEDENTE",
    "NUMERO DEL NODO DA CAMBIARE",
    "NUMERO DEL NODO DA CANCELLARE",
};

void EditSpringConstant(Console& console, Node& node) {
  PrintLineAt(console, 18, 6, "Costante elastica del vincolo cedevole:");
  PrintLineAt(console, 19, 3, "(in kN/m per vincoli allo spostamento; in kN∙m per vincoli alla rotazione)");
  // The point (and a comma typed as it) as well: without it 1,5 became 15.
  FieldText springConstant = node.restraint.springConstant();
  EditFormField(console, 18, 46, 7, springConstant, "1\\st.");
  node.restraint.SetSpringConstant(springConstant);
}

void ShowNodeForm(Console& console, Node& node, FormVariant variant) {
  PrintLineAt(console, 10, 6, "Ascissa del nodo (m)");
  PrintLineAt(console, 12, 6, "Ordinata del nodo (m)");
  PrintLineAt(console, 14, 6, "Codice di vincolo");
  PrintLineAt(console, 15, 12, "(Posizione: 1°=spost.x   2°=spost.y  3°=rotazione)");
  PrintLineAt(console, 16, 12, "(Carattere: 0=consentito 1=impedito  C=vincolo cedevole)");
  EditFormField(console, 10, 28, 7, node.x, "1s");
  EditFormField(console, 12, 28, 7, node.y, "1s");
  FieldText code = node.restraint.code();
  EditFormField(console, 14, 28, 3, code, "\\C10");
  node.restraint.SetCode(code);
  // Asked of the node itself, so the code just typed must already be stored in it.
  if (HasSpringConstant(node)) {
    EditSpringConstant(console, node);
  } else if (variant == FormVariant::change) {
    // A constant kept from the earlier code would still be printed in the node list.
    node.restraint.SetSpringConstant({});
  }
}

}  // namespace

// The node is looked up inside the callback, after an insertion has grown the table; a reference
// taken beforehand might no longer hold.
void NodeEditor(Console& console, RecordTable<Node>& nodes, bool& changeFlag, const RecordActionSink& told) {
  EditOneRecord(
      console, nodes, kNodePrompts, changeFlag,
      [&](int number, FormVariant variant) { ShowNodeForm(console, nodes[number], variant); }, NoRebuildStep{},
      told);
}
