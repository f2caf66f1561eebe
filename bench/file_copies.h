#pragma once
// The anchors the reader and the writer are measured against: copies of a
// file's bytes that do not look at them.
#include <string>

// The whole content of a file.
std::string ReadWholeFile(const std::string& fileName);

// Reads `from` whole and overwrites `to` in place, flushed to the disk.
void PlainCopy(const std::string& from, const std::string& to);

// Reads `from` whole and replaces `to` as a save does: a new file in the same
// folder, written whole and flushed, renamed over `to`, then the folder flushed.
void DurableCopy(const std::string& from, const std::string& to);
