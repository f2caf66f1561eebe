#include "edit/crossbeam_editor.h"

#include "console/toolkit.h"

// Placeholder until the crossbeam editor is built: any key leaves the table as it is.
void CrossbeamEditor(Console& console, RecordTable<Crossbeam>& /*crossbeams*/, bool& /*changeFlag*/) {
  std::string key;
  WaitKey(console, key);
}
