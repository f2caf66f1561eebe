/*
 * Edits one crossbeam, a list of node numbers ended by a 0, through the shared record menu. The
 * menu gets two callbacks: one runs the dialogue that asks for the node count and then for each
 * node, the other trims the lists of the whole table.
 */
#include "edit/crossbeam_editor.h"

#include <string>

#include "console/number_text.h"
#include "edit/record_edit_menu.h"

namespace {

constexpr RecordPrompts kCrossbeamPrompts = {
    "NUMERO DEL NODO PRECEDENTE",
    "NUMERO DEL TRAVERSO DA CAMBIARE",
    "NUMERO DEL TRAVERSO DA CANCELLARE",
};

// Keeps the list up to its first 0 (at most 19 nodes) and clears the rest, as
// every rebuild of the table does.
void KeepListOnly(Crossbeam& crossbeam) {
  // Once set, this stays set, so whatever follows the first 0 goes too: 4, 7, 0, 9 becomes 4, 7,
  // 0, 0.
  bool ended = false;
  for (int position = 1; position <= kCrossbeamPositions; ++position) {
    ended = ended || crossbeam[position] == 0 || position > kMaxCrossbeamNodes;
    if (ended) crossbeam[position] = 0;
  }
}

void KeepListsOnly(RecordTable<Crossbeam>& crossbeams) {
  for (Crossbeam& crossbeam : crossbeams) KeepListOnly(crossbeam);
}

// The field starts empty in both variants. A count above 19 leaves no room for
// the terminating 0, so it is asked again.
int AskNodeCount(Console& console) {
  PrintLineAt(console, 12, 12, "Numero di nodi collegati dal traverso");
  for (;;) {
    std::string countText;
    const float count = EditNumberField(console, 12, 51, 2, countText, "1");
    if (count <= kMaxCrossbeamNodes) return static_cast<int>(count);
  }
}

void EditNode(Console& console, Crossbeam& crossbeam, int position, FormVariant variant) {
  // The list starts on row 3, so 19 nodes end on row 21.
  const int row = position + 2;
  console.SetColours(4);
  PrintLineAt(console, row, 4, "nodo ");
  console.SetColours(0);
  std::string nodeText = variant == FormVariant::change ? NumberToText(crossbeam[position]) : std::string();
  crossbeam[position] = EditNumberField(console, row, 9, 3, nodeText, "1");
}

void ShowNodeListDialogue(Console& console, Crossbeam& crossbeam, FormVariant variant) {
  const int nodeCount = AskNodeCount(console);
  console.ClearScreen();
  // A changed crossbeam still holds its old list: cut from five nodes to three, it would keep the
  // fourth and fifth if the positions behind the new count were not zeroed here.
  if (variant == FormVariant::change) {
    for (int position = nodeCount + 1; position <= kCrossbeamPositions; ++position) crossbeam[position] = 0;
  }
  for (int position = 1; position <= nodeCount; ++position) EditNode(console, crossbeam, position, variant);
}

}  // namespace

void CrossbeamEditor(Console& console, RecordTable<Crossbeam>& crossbeams, bool& changeFlag,
                     const RecordActionSink& told) {
  EditOneRecord(
      console, crossbeams, kCrossbeamPrompts, changeFlag,
      [&](int number, FormVariant variant) { ShowNodeListDialogue(console, crossbeams[number], variant); },
      [&] { KeepListsOnly(crossbeams); }, told);
}
