#include "edit/node_editor.h"

#include "console/toolkit.h"

// Placeholder until the node editor is built: any key leaves the table as it is.
void NodeEditor(Console& console, RecordTable<Node>& /*nodes*/, bool& /*changeFlag*/) {
  std::string key;
  WaitKey(console, key);
}
