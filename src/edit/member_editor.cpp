#include "edit/member_editor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/number_text.h"
#include "console/section_panel.h"
#include "edit/record_edit_menu.h"

namespace {

constexpr RecordPrompts kMemberPrompts = {
    "NUMERO DELL' ASTA PRECEDENTE",
    "NUMERO DELL' ASTA DA CAMBIARE",
    "NUMERO DELL' ASTA DA CANCELLARE",
};

// The panel has rows 9 to 23 for section types: a 16th would scroll the form.
constexpr int kPanelSectionRows = 15;

void ShowMemberHeader(Console& console, int number) {
  console.SetColours(14, 0);
  console.SetCursor(3, 33);
  console.PrintText(" ASTA ");
  console.PrintNumber(static_cast<float>(number), true);
}

// One section type on the panel: three values when value3 is there, else two,
// whatever the shape letter says.
// The numbers of the texts go to the panel as doubles, without a rounding to
// single in between.
void ShowPanelSection(Console& console, const Section& section, int number) {
  const std::optional<double> value3 =
      section.value3.empty() ? std::nullopt : std::optional<double>(TextToNumber(section.value3));
  PrintSectionPanelRow(console, 8 + number, number, TextToNumber(section.value1), TextToNumber(section.value2),
                       value3);
}

void ShowSectionPanel(Console& console, const RecordTable<Section>& sections) {
  PrintSectionPanelHeading(console);
  const int shown = std::min(sections.count(), kPanelSectionRows);
  for (int number = 1; number <= shown; ++number) ShowPanelSection(console, sections[number], number);
}

void ShowMemberLabels(Console& console) {
  SetFormColours(console);
  PrintLineAt(console, 8, 2, "Primo estremo");
  PrintLineAt(console, 10, 2, "Secondo estremo");
  PrintLineAt(console, 12, 2, "Tipo di asta");
  PrintLineAt(console, 13, 2, "(T = alla De Saint Venant)");
  PrintLineAt(console, 14, 2, "(W = trave su suolo elastico alla Winkler)");
  PrintLineAt(console, 16, 2, "Tipo di sezione");
}

// A new member takes the foundation values in the letter-and-digit mask, a
// changed one in the number mask. Both take the decimal point (and a comma
// typed as it): without it 0,8 became 08.
void EditFoundation(Console& console, MemberKindText& kind, FormVariant variant) {
  PrintLineAt(console, 18, 2, "Larghezza della sottobase (m)");
  PrintLineAt(console, 20, 2, "Costante di sottofondo (N/cm^3)");
  const bool inserting = variant == FormVariant::insert;
  const std::string_view mask = inserting ? "A1\\st." : "1s";
  FieldText width = kind.foundationWidth();
  EditFormField(console, 18, 35, 6, width, mask);
  kind.SetFoundationWidth(width);
  FieldText modulus = kind.subgradeModulus();
  EditFormField(console, 20, 35, inserting ? 8 : 6, modulus, mask);
  kind.SetSubgradeModulus(modulus);
}

void ShowMemberForm(Console& console, Member& member, int number, const RecordTable<Section>& sections,
                    FormVariant variant) {
  ShowMemberHeader(console, number);
  ShowSectionPanel(console, sections);
  ShowMemberLabels(console);
  EditFormField(console, 8, 19, 3, member.firstNode, "1");
  EditFormField(console, 10, 19, 3, member.secondNode, "1");
  FieldText type = member.kind.type();
  EditFormField(console, 12, 19, 1, type, "\\TW");
  member.kind.SetType(type);
  FieldText section = member.kind.section();
  EditFormField(console, 16, 19, 3, section, "1");
  member.kind.SetSection(section);
  if (member.kind.type() == "W") {
    EditFoundation(console, member.kind, variant);
  } else if (variant == FormVariant::change) {
    member.kind.ClearFoundation();
  }
}

}  // namespace

void MemberEditor(Console& console, RecordTable<Member>& members, const RecordTable<Section>& sections,
                  bool& changeFlag, const RecordActionSink& told) {
  EditOneRecord(
      console, members, kMemberPrompts, changeFlag,
      [&](int number, FormVariant variant) { ShowMemberForm(console, members[number], number, sections, variant); },
      NoRebuildStep{}, told);
}
