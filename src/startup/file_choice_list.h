#pragma once
// The numbered list of the input data files of the current directory, shown
// beside the choice 0 for a new file.
#include <cstddef>
#include <string>
#include <vector>

#include "console/console.h"

// The screen has room for 38 entries: 19 in each of two columns.
inline constexpr int kFileChoiceRoom = 38;
inline constexpr int kEntriesPerColumn = 19;

struct FileChoiceList {
  // Entry k (from 1) is fileNames[k - 1]: the file's name exactly as it stands
  // in the directory (e.g. "portal.qdx").
  std::vector<std::string> fileNames;
  // How many input data files the directory holds; more than the entries
  // when the list has no room for all of them.
  std::size_t filesFound = 0;

  int EntryCount() const { return static_cast<int>(fileNames.size()); }
  // One more than the number of entries.
  int NextEntryNumber() const { return EntryCount() + 1; }
};

// The list for the given file names (in their order), keeping the first 38.
FileChoiceList MakeFileChoiceList(const std::vector<std::string>& fileNames);

// The entry's name on the screen: the first 8 characters of the file's name
// before its extension, in code page 437, padded with blanks to 8.
std::string EntryName(const std::string& fileName);

// Draws "  0 - FILE NUOVO " and every entry; leaves the colours 0 on 3 set.
void ShowFileChoiceList(Console& console, const FileChoiceList& list);
