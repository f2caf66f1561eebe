/*
 * Edits one section type per pass through EditOneRecord. The shape letter is asked first and
 * decides whether three values or two follow. Both forms share value1 and value2, so the meaning
 * of these texts depends on the shape stored beside them.
 */
#include "edit/section_type_editor.h"

#include "edit/record_edit_menu.h"

namespace {

// A deletion leaves the menu and its prompt on the screen.
constexpr RecordPrompts kSectionPrompts = {
    .insert = "NUMERO DELLA SEZIONE PRECEDENTE",
    .change = "NUMERO DELLA SEZIONE DA CAMBIARE",
    .remove = "SEZIONE DA CANCELLARE",
    .deletionClearsScreen = false,
};

// Here value1 is the area and value2 the area divided by the shear factor; value3 belongs to this
// shape alone.
void EditGenericValues(Console& console, Section& section) {
  PrintLineAt(console, 13, 12, "Area sezione (m²)");
  PrintLineAt(console, 15, 12, "Area sezione / fattore di taglio (m²)");
  PrintLineAt(console, 17, 12, "Momento d' inerzia (m^4)");
  EditFormField(console, 13, 53, 4, section.value1, "1s");
  EditFormField(console, 15, 53, 4, section.value2, "1s");
  EditFormField(console, 17, 53, 4, section.value3, "1s");
}

// A section 0.3 m wide and 0.5 m high has 0.3 in value1 and 0.5 in value2.
void EditRectangleValues(Console& console, Section& section) {
  PrintLineAt(console, 13, 12, "Base della sezione (m)");
  PrintLineAt(console, 15, 12, "Altezza della sezione (m)");
  EditFormField(console, 13, 53, 4, section.value1, "1s");
  EditFormField(console, 15, 53, 4, section.value2, "1s");
}

// Any shape but exactly "G" (an emptied one too) is edited as a rectangle.
void ShowSectionForm(Console& console, Section& section, FormVariant variant) {
  PrintLineAt(console, 11, 12, "Tipo di sezione (Rettangolare/Generica)");
  EditFormField(console, 11, 53, 1, section.shape, "\\RG");
  if (section.shape == "G") {
    EditGenericValues(console, section);
    return;
  }
  EditRectangleValues(console, section);
  // The member form's panel goes by value3 and not by the shape: a leftover inertia would show a
  // rectangle with three values.
  if (variant == FormVariant::change) section.value3.clear();
}

}  // namespace

void SectionTypeEditor(Console& console, RecordTable<Section>& sections, bool& changeFlag,
                       const RecordActionSink& told) {
  EditOneRecord(
      console, sections, kSectionPrompts, changeFlag,
      [&](int number, FormVariant variant) { ShowSectionForm(console, sections[number], variant); },
      NoRebuildStep{}, told);
}
