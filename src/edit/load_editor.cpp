#include "edit/load_editor.h"

#include "console/toolkit.h"

// Placeholder until the load editor is built: any key leaves the loads as they are.
void LoadEditor(Console& console, LoadTable& /*loads*/, int& /*capacity*/, bool& /*changeFlag*/) {
  std::string key;
  WaitKey(console, key);
}
