// The section type screens and the member screens with their side panel.
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/section_panel.h"
#include "wizard/wizard_frame.h"
#include "wizard/wizard_prompts.h"

namespace wizard {

namespace {

constexpr int kPanelFirstSectionRow = 9;
// The sections are listed on rows 9 to 25 while they fit; a longer list goes
// on row 24, where each line end moves the rows above up by one.
constexpr int kSectionsThatFit = 17;
constexpr int kLastScrollingRow = 24;

// A text of exactly one of the small letters `letters` becomes that capital
// ("r" -> "R"); any other text stays as typed.
void RaiseSingleLetter(std::string& text, std::string_view letters) {
  if (text.size() == 1 && letters.find(text[0]) != std::string_view::npos) {
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  }
}

void AskSection(Console& console, int number, NewSection& section) {
  console.ClearScreen();
  PrintTextAt(console, 6, 6, "Forma della sezione tipo ");
  console.PrintNumber(static_cast<float>(number), false);
  console.PrintText(Cp437(" (R=rettangolare,G=generica) "));
  KeyboardInput(console, "", PromptForm::questionMark, {&section.shape});
  RaiseSingleLetter(section.shape, "rg");
  if (section.IsRectangular()) {
    section.value1 = AskNumber(console, 8, 8, "base (m) ", PromptForm::plain);
    section.value2 = AskNumber(console, 10, 8, "altezza (m) ", PromptForm::plain);
  } else {
    section.value1 = AskNumber(console, 8, 8, "area (m²) ", PromptForm::plain);
    section.value2 = AskNumber(console, 10, 8, "rapporto tra area e fattore di taglio (m²) ", PromptForm::plain);
    section.value3 = AskNumber(console, 12, 8, "momento di inerzia (m4) ", PromptForm::plain);
  }
}

int PanelSectionRow(Console& console, int number, int sectionCount) {
  const int row = kPanelFirstSectionRow + number - 1;
  if (sectionCount <= kSectionsThatFit || row < kLastScrollingRow) return row;
  // The row before did not always end its line: end it now, so that the list
  // moves up by one before each further section.
  if (number > kLastScrollingRow - kPanelFirstSectionRow + 1 && console.column() != 1) console.LineEnd();
  return kLastScrollingRow;
}

// The row follows value 3, not the shape: a section whose third value is 0 is
// listed like a rectangular one.
void PrintPanelSection(Console& console, int number, const NewSection& section, int sectionCount) {
  const std::optional<double> value3 = section.value3 != 0 ? std::optional<double>(section.value3) : std::nullopt;
  PrintSectionPanelRow(console, PanelSectionRow(console, number, sectionCount), number, section.value1,
                       section.value2, value3);
}

void PrintSectionPanel(Console& console, const NewFrame& frame) {
  PrintSectionPanelHeading(console);
  for (int number = 1; number <= frame.sectionCount; ++number) {
    PrintPanelSection(console, number, frame.sections[number - 1], frame.sectionCount);
  }
  console.SetColours(0, 3);
}

// Asked again, with the error on row 12, until it is T or W.
std::string AskMemberType(Console& console) {
  for (;;) {
    PrintLineAt(console, 10, 4, "Tipo di asta ");
    PrintLineAt(console, 11, 8, "(T=alla De Saint Venant W=alla Winkler)");
    BlankRowFrom(console, 10, 17, kSectionPanelColumn - 1);  // the answer before, not the panel
    std::string memberType = AskText(console, 10, 17, "", PromptForm::questionMark);
    RaiseSingleLetter(memberType, "tw");
    if (memberType == "T" || memberType == "W") return memberType;
    console.LineEnd();
    console.PrintLine(Cp437("  ERRORE: NON E' STATO SPECIFICATO IL TIPO DI ASTA"));
  }
}

void AskMember(Console& console, int number, const NewFrame& frame, NewMember& member) {
  console.ClearScreen();
  PrintTitleAt(console, 3, 33, " ASTA ", number);
  PrintSectionPanel(console, frame);
  member.firstNode = AskText(console, 6, 4, "Primo estremo ", PromptForm::plain);
  member.secondNode = AskText(console, 8, 4, "Secondo estremo ", PromptForm::plain);
  member.memberType = AskMemberType(console);
  member.section = AskText(console, 13, 4, "Tipo di sezione ", PromptForm::plain);
  if (!member.IsWinkler()) return;
  member.foundationWidth = AskText(console, 15, 4, "Larghezza della sottobase (m) ", PromptForm::plain);
  member.subgradeModulus = AskText(console, 17, 4, "Costante di sottofondo (N/cm3) ", PromptForm::plain);
}

}  // namespace

void AskSections(Console& console, NewFrame& frame) {
  for (int number = 1; number <= frame.sectionCount; ++number) {
    NewSection section;
    AskSection(console, number, section);
    frame.sections.push_back(std::move(section));
  }
}

void AskMembers(Console& console, NewFrame& frame) {
  for (int number = 1; number <= frame.memberCount; ++number) {
    NewMember member;
    AskMember(console, number, frame, member);
    frame.members.push_back(std::move(member));
  }
}

}  // namespace wizard
