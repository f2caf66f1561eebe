#pragma once
// Small file operations shared by the save, the copy of a file's old content
// made before it is written in place, and the rescue copy of an edit.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The directory part of a path ("." for a bare name) and its last name.
std::string DirectoryOf(const std::string& fileName);
std::string LastNameOf(const std::string& fileName);

// The user's home directory ($HOME, else the password entry), if known.
std::optional<std::string> HomeDirectory();

// Where a copy of a file's data may go, in order: the file's folder, the home
// folder, the folder of temporary files ($TMPDIR), then /tmp (each once).
std::vector<std::string> PlacesForCopies(const std::string& fileName);

// Writes all of `bytes` at the descriptor's position; false with errno set.
bool WriteAll(int descriptor, std::string_view bytes);
// Writes all of `bytes` at `offset`, leaving the descriptor's position; false with errno set.
bool WriteAllAt(int descriptor, std::string_view bytes, off_t offset);
// Copies the whole content of `from` (from its start) to the start of `to`
// and cuts `to` to that length; false with errno set.
bool CopyWholeContent(int from, int to);

// Makes a rename or a new name in `directory` durable; a failure is ignored,
// the entry is in place already.
void FlushDirectory(const std::string& directory);

// 0 when a new file can be made in `directory` (one is made and removed at
// once, unnamed where the system allows), else the errno that refused it.
int NewFileRefusalIn(const std::string& directory);

// A file created new, under a name that did not exist.
struct CreatedFile {
  std::string path;
  int descriptor = -1;
};

// Creates `stem`, or when that name is taken `stem` followed by 1, 2, ...,
// never opening an existing file (O_EXCL), readable and writable by the
// user only. The first of `places` (directories) where that works is used;
// nullopt with errno of the last failure when none.
std::optional<CreatedFile> CreateUnusedFile(const std::vector<std::string>& places, const std::string& stem);

// Like CreateUnusedFile, but the file is given its name only once `fill`
// (which writes and flushes it at the descriptor) returned true, so that a
// process killed meanwhile leaves nothing named; where the system cannot make
// unnamed files, it is named at once. nullopt with errno when no place takes
// it or `fill` failed (then nothing is left).
std::optional<CreatedFile> CreateFilledFile(const std::vector<std::string>& places, const std::string& stem,
                                            const std::function<bool(int descriptor)>& fill);

// Whether this process can give a file made unnamed (O_TMPFILE) a name: the
// superuser by its descriptor, anyone else through /proc.
bool CanNameUnnamedFiles();
// Gives the unnamed file open at `descriptor` the name `path`; false with
// errno (EEXIST when the name is taken).
bool NameUnnamedFile(int descriptor, const std::string& path);

// Removes a file this program created and gives up on it: closes it, unlinks it.
void DiscardCreatedFile(CreatedFile& file);
