#include "edit/member_editor.h"

#include "console/toolkit.h"

// Placeholder until the member editor is built: any key leaves the table as it is.
void MemberEditor(Console& console, RecordTable<Member>& /*members*/, const RecordTable<Section>& /*sections*/,
                  bool& /*changeFlag*/) {
  std::string key;
  WaitKey(console, key);
}
