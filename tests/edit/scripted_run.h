#pragma once
// The scripted session of the edit run and load case editor tests, in the
// colours the start-up leaves: black on cyan.
#include "support/scripted_session.h"

struct ScriptedRun : ScriptedSession {
  ScriptedRun() { console.SetColours(0, 3); }
};
