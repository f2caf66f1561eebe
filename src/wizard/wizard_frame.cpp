#include "wizard/wizard_frame.h"

#include <string>

#include "console/cp437.h"
#include "console/toolkit.h"
#include "field/input_field.h"
#include "model/frame_model.h"
#include "wizard/wizard_prompts.h"

namespace wizard {

namespace {

constexpr std::string_view kFieldColours = "0708";

// A crossbeam ties at least one node, and its list in the file ends at the
// first 0, which holds at most 19 nodes.
constexpr int kFewestCrossbeamNodes = 1;
constexpr int kCrossbeamsPerPage = 9;
// The node prompts of a crossbeam stand on rows 10 to 25 while they fit.
constexpr int kNodePromptsThatFit = 16;
constexpr int kLastScrollingRow = 24;

void EditField(Console& console, int row, int column, int width, std::string& value, std::string_view mask,
               BlankRule blanks = BlankRule::refused) {
  std::string exitKey;  // Enter, Esc, PgUp and PgDn all accept the value as edited
  InputField(console, row, column, width, value, mask, kFieldColours, exitKey, blanks);
  console.SetColours(0, 3);  // the field leaves its own colours set
}

void AskNode(Console& console, int number, NewNode& node) {
  console.ClearScreen();
  PrintTitleAt(console, 3, 33, " NODO ", number);
  PrintLineAt(console, 7, 5, "Ascissa e ordinata del nodo (m) (x,y)");
  console.SetCursor(7, 44);
  KeyboardInput(console, "", PromptForm::questionMark, {&node.x, &node.y});
  PrintLineAt(console, 9, 5, "Codice di vincolo ( 3 caratteri ) :");
  PrintLineAt(console, 10, 12, "(Posizione: 1°=spost.x  2°=spost.y  3°=rotazione)");
  PrintLineAt(console, 11, 12, "(Carattere: 0=consentito 1=impedito C=vincolo cedevole)");
  EditField(console, 9, 46, 3, node.restraint, "\\C10");
  if (!node.HasSpring()) return;
  PrintLineAt(console, 13, 5, "Costante elastica del vincolo cedevole:");
  CenterText(console, Cp437("(in kN/m per vincoli allo spostamento;in kN∙m per vincoli alla rotazione)"), 14);
  node.springConstant = AskNumber(console, 13, 44, "", PromptForm::questionMark);
}

// Nine crossbeams a page, each question on the row of its own label; the
// explanatory line two rows below is overwritten by the next label.
std::vector<int> AskCrossbeamNodeCounts(Console& console, int crossbeamCount) {
  console.ClearScreen();
  std::vector<int> nodeCounts;
  int pageOffset = 0;
  for (int crossbeam = 1; crossbeam <= crossbeamCount; ++crossbeam) {
    const int line = crossbeam - pageOffset;
    const int row = 2 * line + 3;
    PrintLineAt(console, row, 15, "Numero totale di nodi collegati dal ");
    console.SetColours(4);
    PrintTextAt(console, row, 51, "traverso");
    console.PrintNumber(static_cast<float>(crossbeam), true);
    console.SetColours(0);
    PrintLineAt(console, row + 2, 15, "(quindi con lo stesso spostamento orizzontale) ");
    nodeCounts.push_back(
        AskWholeNumber(console, row, 63, "", PromptForm::questionMark, kFewestCrossbeamNodes, kMaxCrossbeamNodes));
    if (line == kCrossbeamsPerPage) {
      pageOffset += kCrossbeamsPerPage;
      console.ClearScreen();
    }
  }
  return nodeCounts;
}

// Row j + 9 while the prompts fit on rows 10 to 25; a longer list goes on
// row 24, where each line end moves the rows above up by one.
int NodePromptRow(int position, int nodeCount) {
  const int row = position + 9;
  if (nodeCount <= kNodePromptsThatFit) return row;
  return row < kLastScrollingRow ? row : kLastScrollingRow;
}

// The row that holds an answer typed on `row` once its line end is done: the
// line end on row 24 has moved it up to row 23.
int AnswerRow(int row) { return row == kLastScrollingRow ? kLastScrollingRow - 1 : row; }

// A node number 0 would end the list in the file: it is blanked and asked again
// where it stood, so the list shows no trace of it.
float AskCrossbeamNode(Console& console, int row) {
  for (;;) {
    const float node = AskNumber(console, row, 1, "    Nodo ", PromptForm::plain);
    if (node != 0) return node;
    row = AnswerRow(row);
    BlankRowFrom(console, row, 1);
  }
}

std::vector<float> AskCrossbeamNodes(Console& console, int crossbeam, int nodeCount) {
  console.ClearScreen();
  console.SetColours(14, 0);
  PrintLineAt(console, 6, 6, " INDICARE I NODI COLLEGATI DAL TRAVERSO ");
  console.SetColours(12);
  console.SetCursor(6, 46);
  console.PrintNumber(static_cast<float>(crossbeam), true);
  console.SetColours(0, 3);
  PrintLineAt(console, 8, 6, "(Premere INVIO dopo ogni immissione del numero d'ordine)");
  std::vector<float> nodes;
  for (int position = 1; position <= nodeCount; ++position) {
    nodes.push_back(AskCrossbeamNode(console, NodePromptRow(position, nodeCount)));
  }
  return nodes;
}

// The reader of the file drops the blanks at the ends of the heading; without
// them the file holds exactly the heading that it reads back.
std::string WithoutEndBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

void AskHeadingAndCounts(Console& console, NewFrame& frame) {
  console.ClearScreen();
  PrintLineAt(console, 3, 3, "Intestazione");
  EditField(console, 3, 17, 60, frame.heading, "a1s", BlankRule::admitted);
  frame.heading = WithoutEndBlanks(frame.heading);
  frame.nodeCount = AskWholeNumber(console, 5, 15, "Numero dei nodi     ", PromptForm::questionMark);
  frame.memberCount = AskWholeNumber(console, 7, 15, "Numero delle aste    ", PromptForm::questionMark);
  frame.crossbeamCount =
      AskWholeNumber(console, 9, 15, "Numero traversi orizzontali indeformabili ", PromptForm::questionMark);
  frame.sectionCount = AskWholeNumber(console, 11, 15, "Numero tipi di sezioni ", PromptForm::questionMark);
}

void AskNodes(Console& console, NewFrame& frame) {
  for (int number = 1; number <= frame.nodeCount; ++number) {
    NewNode node;
    AskNode(console, number, node);
    frame.nodes.push_back(std::move(node));
  }
}

void AskCrossbeams(Console& console, NewFrame& frame) {
  const std::vector<int> nodeCounts = AskCrossbeamNodeCounts(console, frame.crossbeamCount);
  for (int crossbeam = 1; crossbeam <= frame.crossbeamCount; ++crossbeam) {
    frame.crossbeams.push_back(AskCrossbeamNodes(console, crossbeam, nodeCounts[crossbeam - 1]));
  }
}

void AskElasticModulus(Console& console, NewFrame& frame) {
  console.ClearScreen();
  frame.elasticModulus = AskNumber(console, 12, 22, "Modulo di elasticità (N/mm²) ", PromptForm::plain);
}

}  // namespace wizard
