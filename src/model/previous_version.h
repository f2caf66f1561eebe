#pragma once
// The file as an edit read it, kept beside the file when the edit broke the
// frame, under the name editors give their backups: NAME.QDX~, and when that
// is taken NAME.QDX.~1~, NAME.QDX.~2~, ... An existing file is never written.
#include <string>
#include <string_view>

struct PreviousVersion {
  std::string path;   // empty when no copy could be written
  std::string error;  // why not, in the save's words
};

// Writes `bytes` to a new file beside `fileName`, with the permissions of
// `fileName` (read and write for the user alone when it has none left).
PreviousVersion KeepPreviousVersion(const std::string& fileName, std::string_view bytes);

// The n-th name tried: 0 NAME~, then NAME.~n~.
std::string PreviousVersionName(const std::string& fileName, int number);
