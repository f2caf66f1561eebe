#pragma once
// A wizard run on the scripted session in a fresh current directory, and the
// colours of the wizard's screens.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/screen_cells.h"
#include "support/screen_text.h"
#include "support/scripted_session.h"
#include "support/temp_dir.h"
#include "wizard/new_file_wizard.h"

// The scripted session in a fresh current directory.
struct WizardRun : ScriptedSession {
  ScopedTempDir directory;

  // The colours the start-up leaves for the wizard.
  void Run() {
    console.SetColours(0, 3, 14);
    NewFileWizard(console);
  }
  std::string File(const std::string& name) const { return ReadFileBytes(directory.path() / name); }
};

// What follows the name for the smallest file: empty heading, no records, E = 1,
// one load case without loads, N at the notice.
inline constexpr std::string_view kEmptyFrameAfterName = "\r0\r0\r0\r0\r1\r0\r0\rN";
inline const std::string kEmptyFrameBytes = "\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n";

inline constexpr Colour kText{0, 3};
inline constexpr Colour kTitle{14, 0};
inline constexpr Colour kRedWord{4, 3};
inline constexpr Colour kPanel{15, 4};
