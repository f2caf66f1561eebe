#pragma once
// Replacing a file so that its old content survives any failure, and so that
// what the user has around the file stays as it was.
//
// Where it is safe the new bytes go to a temporary file in the same directory
// (unnamed where the system allows, so that nothing outlives a killed save),
// which is flushed to the disk and then renamed over the old file, with its
// permissions and owner. Where a rename would break something (a hard link, a
// directory the user may not write, an owner or group that cannot be kept) the
// file is written in place, after its old content is safe in a copy that is
// removed once the write succeeded. A symbolic link is followed: its target is
// the file that is saved, and the link stays a link. The file's extended
// attributes (its access control list, its security label, the user's own)
// go to the new file too; where one cannot be given to it, the file is
// written in place, which keeps them all.
//
// The content is handed over in pieces as it is made, so that the whole file
// never needs to stand in memory beside the model it is made from.
#include <sys/types.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/fatal_error.h"

// What tells whether a file is still the one that was read: which file it is,
// its size, the time of its last change and the time of the last change of its
// inode, which no program can set back (a copy that restores the modification
// time, `cp -p` or `touch -r`, still moves it).
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const FileIdentity& other) const;
};

// The identity of the file `fileName` leads to (through symbolic links), if any.
std::optional<FileIdentity> IdentityOf(const std::string& fileName);

// Ends the run (FatalError naming the file) when the user may not write the
// existing file `fileName`. A file without any write permission bit counts as
// read-only also for the superuser, who could write it anyway.
void RefuseUnwritableFile(const std::string& fileName);

// A save that did not happen; the message says why and what is on the disk.
class SaveFailure : public FatalError {
 public:
  using FatalError::FatalError;
};

// Receives the content of a file in consecutive pieces.
using ByteSink = std::function<void(std::string_view piece)>;
// Makes the content of a file, handing it to the sink piece by piece.
using FileContent = std::function<void(const ByteSink& sink)>;

// Replaces (or creates) `fileName` with the bytes `content` makes. With `asRead`, the file must
// still be the one that was read: otherwise it is left alone and SaveFailure
// says that another program changed it. On any failure the old file is as it
// was (or, when even its restoring failed, the message names the copy of its
// old content) and no temporary file is left behind; a failure to allocate
// memory while the content is made is a SaveFailure too.
//
// A write in place is made so that, stopped at any point (the process
// killed, the machine off), the file holds its old bytes, its new bytes, or
// bytes that begin with a zero byte, which the reader refuses: the first byte
// is written last.
//
// `beforeWriteInPlace`, when given, is called once a save in place is sure to
// begin, before its first write over the old bytes; a save by rename never
// calls it.
void SafeSave(const std::string& fileName, const FileContent& content,
              const std::optional<FileIdentity>& asRead = std::nullopt,
              const std::function<void()>& beforeWriteInPlace = {});
// The same with the whole content at hand.
void SafeSave(const std::string& fileName, std::string_view bytes,
              const std::optional<FileIdentity>& asRead = std::nullopt);

// The reason of a failed system call, in the words of the save's messages.
std::string SaveErrorReason(int error);
