#include "edit/load_case_editor.h"

// Placeholder until the load case editor is built.
void LoadCaseEditor(Console& /*console*/, const std::string& /*choiceKey*/, RecordTable<LoadCase>& /*loadCases*/,
                    int& /*maxNodalLoads*/, int& /*maxMemberLoads*/, bool& changeFlag) {
  changeFlag = true;
}
