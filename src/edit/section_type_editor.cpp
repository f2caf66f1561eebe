#include "edit/section_type_editor.h"

#include "console/toolkit.h"

// Placeholder until the section type editor is built: any key leaves the table as it is.
void SectionTypeEditor(Console& console, RecordTable<Section>& /*sections*/, bool& /*changeFlag*/) {
  std::string key;
  WaitKey(console, key);
}
