#pragma once
// Replacing a file so that its old content survives any failure: the new bytes
// go to a temporary file in the same directory, which is flushed to the disk
// and then renamed over the old file.
#include <string>
#include <string_view>

// Replaces (or creates) `fileName` with `bytes`. The old file's permissions are
// kept. On failure the temporary file is removed, the old file is as it was,
// and FatalError says that the file was not saved.
void SafeSave(const std::string& fileName, std::string_view bytes);
