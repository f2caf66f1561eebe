#pragma once
#include <string>
#include <string_view>

#include "console/console.h"
#include "model/frame_model.h"

// Adds a load case behind the last one ("A"/"a": each kind copied from a case
// or typed in) or deletes one ("E"/"e"). Always sets changeFlag.
void LoadCaseEditor(Console& console, const std::string& choiceKey, RecordTable<LoadCase>& loadCases,
                    int& maxNodalLoads, int& maxMemberLoads, bool& changeFlag);

// A notice about the load cases (UTF-8), white on red on row 12, with
// "Premere un tasto per continuare" below it, until a key is pressed.
void ShowLoadCaseNotice(Console& console, std::string_view notice);
