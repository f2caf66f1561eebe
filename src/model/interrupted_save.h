#pragma once
// The copy of a file's old content that a save in place makes first carries a
// mark (an extended attribute) naming its writer's process and the file it
// belongs to. A copy whose writer is gone belongs to a save that was cut short
// (the process killed, the machine off): the next edit of that file says so,
// and where the old content is.
#include <optional>
#include <string>

// Marks the copy open at `descriptor` as this process's copy of the old
// content of `target` (a path without symbolic links). On a file system
// without extended attributes the copy stays unmarked.
void MarkCopyOfOldContent(int descriptor, const std::string& target);

// The path of the copy of `fileName`'s old content that a save which did not
// end left behind, if any: in the places such copies go, the first by name.
std::optional<std::string> CopyLeftByInterruptedSave(const std::string& fileName);

// The sentence that says that a save of `fileName` was interrupted and that
// its old content is in `copy`.
std::string InterruptedSaveNote(const std::string& fileName, const std::string& copy);
