#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "model/frame_model.h"

// What the load case editor did: a case added behind the last one, each kind
// copied from a case (its number) or typed in (0); or case `deleted` deleted.
struct LoadCaseAction {
  int deleted = 0;
  int nodalSource = 0;
  int memberSource = 0;
};
using LoadCaseActionSink = std::function<void(const LoadCaseAction&)>;

// Adds a load case behind the last one ("A"/"a": each kind copied from a case
// or typed in) or deletes one ("E"/"e"). Always sets changeFlag. `told` hears
// of an addition or deletion once it is done.
void LoadCaseEditor(Console& console, const std::string& choiceKey, RecordTable<LoadCase>& loadCases,
                    int& maxNodalLoads, int& maxMemberLoads, bool& changeFlag, const LoadCaseActionSink& told = {});

// A notice about the load cases (UTF-8), white on red on row 12, with
// "Premere un tasto per continuare" below it, until a key is pressed.
void ShowLoadCaseNotice(Console& console, std::string_view notice);
