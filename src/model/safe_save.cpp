#include "model/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>
#include <vector>

#include "model/file_writing.h"
#include "model/interrupted_save.h"

namespace {

// The program's own temporary files are named ".NAME.qdxedit-PID-SUFFIX", so
// that a later save can tell whether their writer is still running.
constexpr std::string_view kTemporaryMark = ".qdxedit-";

constexpr const char* kOutOfMemoryReason = "memoria insufficiente";

[[noreturn]] void Fail(const std::string& fileName, const std::string& reason, bool oldFileExists) {
  const std::string outcome = oldFileExists ? "il file su disco è rimasto com'era" : "nessun file è stato scritto";
  throw SaveFailure("Il file " + fileName + " non è stato salvato (" + reason + "): " + outcome);
}

[[noreturn]] void FailChangedElsewhere(const std::string& fileName) {
  throw SaveFailure("Il file " + fileName +
                    " è stato cambiato o tolto da un altro programma durante la modifica: "
                    "non è stato sovrascritto");
}

FileIdentity IdentityFrom(const struct stat& status) {
  return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// A write of the content that failed, with its errno; it unwinds the making
// of the content, which has no use once a piece could not be written.
struct WriteFailed {
  int error;
};

// Writes every piece of `content` to `descriptor` from `offset` on; the end
// offset. Throws WriteFailed.
off_t WriteContentAt(int descriptor, const FileContent& content, off_t offset) {
  content([&](std::string_view piece) {
    if (!WriteAllAt(descriptor, piece, offset)) throw WriteFailed{errno};
    offset += static_cast<off_t>(piece.size());
  });
  return offset;
}

// The content of an open file, read from its start in pieces.
FileContent ContentOf(int descriptor) {
  return [descriptor](const ByteSink& sink) {
    std::array<char, 1 << 16> buffer;
    for (off_t offset = 0;;) {
      const ssize_t got = ::pread(descriptor, buffer.data(), buffer.size(), offset);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw WriteFailed{errno};
      if (got == 0) return;
      sink(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
      offset += got;
    }
  };
}

// The names of the extended attributes of a file (by path, or by descriptor
// when `descriptor` is not -1); nullopt with errno when they cannot be listed.
// A file system without them has none.
std::optional<std::vector<std::string>> AttributeNames(const std::string& path, int descriptor) {
  for (;;) {
    const ssize_t size = descriptor >= 0 ? ::flistxattr(descriptor, nullptr, 0) : ::llistxattr(path.c_str(), nullptr, 0);
    if (size < 0 && errno == ENOTSUP) return std::vector<std::string>{};
    if (size < 0) return std::nullopt;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = descriptor >= 0 ? ::flistxattr(descriptor, list.data(), list.size())
                                        : ::llistxattr(path.c_str(), list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // one was added meanwhile
    if (got < 0) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    return names;
  }
}

std::optional<std::string> AttributeValue(const std::string& path, const std::string& name) {
  for (;;) {
    const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(got));
    return value;
  }
}

// Gives the new file (open at `descriptor`) exactly the extended attributes of
// the old file `target`: its access control list, its security label, the
// user's own attributes; one the new file got from its folder (a default
// access control list) and the old one lacks is taken away. False when one of
// them cannot be given or taken.
bool CopyAttributes(const std::string& target, int descriptor) {
  const std::optional<std::vector<std::string>> old = AttributeNames(target, -1);
  const std::optional<std::vector<std::string>> inherited = AttributeNames({}, descriptor);
  if (!old || !inherited) return false;
  for (const std::string& name : *inherited) {
    if (std::find(old->begin(), old->end(), name) == old->end() && ::fremovexattr(descriptor, name.c_str()) != 0) {
      return false;
    }
  }
  for (const std::string& name : *old) {
    const std::optional<std::string> value = AttributeValue(target, name);
    if (!value || ::fsetxattr(descriptor, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}

std::optional<struct stat> StatusOf(const std::string& fileName) {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) return std::nullopt;
  return status;
}

void CheckStillAsRead(const std::string& fileName, const std::optional<struct stat>& now,
                      const std::optional<FileIdentity>& asRead) {
  if (asRead && (!now || !(IdentityFrom(*now) == *asRead))) FailChangedElsewhere(fileName);
}

// The file that is saved: the one a symbolic link leads to, so that the link
// stays a link and its target is the file that changes.
std::string SaveTarget(const std::string& fileName) {
  struct stat status {};
  if (::lstat(fileName.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return fileName;
  char* resolved = ::realpath(fileName.c_str(), nullptr);
  if (resolved == nullptr) Fail(fileName, "il collegamento simbolico non porta a nessun file", true);
  std::string target(resolved);
  std::free(resolved);
  return target;
}

// The mode a newly created file gets: 0666 less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// A save killed before its rename (SIGKILL, a crash) may leave a named
// temporary file; the next save in the folder removes those whose writer is gone.
void RemoveLeftoversOfGoneWriters(const std::string& directory) {
  DIR* folder = ::opendir(directory.c_str());
  if (folder == nullptr) return;
  std::vector<std::string> gone;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (name.empty() || name.front() != '.' || mark == std::string_view::npos) continue;
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) continue;
    if (rest.substr(0, dash).find_first_not_of("0123456789") != std::string_view::npos) continue;
    const long writer = std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
    const bool ours = writer == ::getpid();  // an earlier save of this run is over
    if (ours || (::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH)) gone.emplace_back(name);
  }
  const int descriptor = ::dirfd(folder);
  for (const std::string& name : gone) ::unlinkat(descriptor, name.c_str(), 0);
  ::closedir(folder);
}

// The new content beside the target. Where the system allows it the file has
// no name until it is complete, so that nothing is left behind by a save that
// is killed while writing; otherwise it is named with the program's mark.
class NewContentFile {
 public:
  explicit NewContentFile(const std::string& target)
      : directory_(DirectoryOf(target)),
        stem_(directory_ + "/." + LastNameOf(target) + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-") {
    if (CanNameUnnamedFiles()) descriptor_ = ::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor_ < 0) {
      path_ = stem_ + "XXXXXX";
      descriptor_ = ::mkostemp(path_.data(), O_CLOEXEC);
      if (descriptor_ < 0) path_.clear();
    }
  }
  ~NewContentFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!path_.empty() && !renamed_) ::unlink(path_.c_str());
  }
  NewContentFile(const NewContentFile&) = delete;
  NewContentFile& operator=(const NewContentFile&) = delete;

  bool created() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }

  // Closes the complete file and gives it its name beside the target.
  bool Finish() {
    if (path_.empty() && !LinkUnnamedFile()) return false;
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0;
  }
  bool RenameOver(const std::string& target) {
    renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  bool LinkUnnamedFile() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string path = stem_ + std::to_string(attempt);
      if (NameUnnamedFile(descriptor_, path)) {
        path_ = path;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  std::string directory_;
  std::string stem_;
  std::string path_;
  int descriptor_ = -1;
  bool renamed_ = false;
};

// A rename would split a hard link, and needs a new entry in the folder.
bool RenameWouldBreakSomething(const std::string& target, const struct stat& old) {
  if (old.st_nlink > 1) return true;
  return ::faccessat(AT_FDCWD, DirectoryOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0;
}

// False when the old file's owner or group cannot be given to the new file
// (only the superuser may give a file away), or no new file may be made beside
// it: nothing has been changed then.
bool SaveByRename(const std::string& fileName, const std::string& target, const FileContent& content,
                  const std::optional<struct stat>& old, const std::optional<FileIdentity>& asRead) {
  NewContentFile temporary(target);
  const auto fail = [&] { Fail(fileName, SaveErrorReason(errno), old.has_value()); };
  // A folder that refuses a new entry although its permissions allow one
  // (an access control list, a security module) still lets the file be written.
  if (!temporary.created() && old && (errno == EACCES || errno == EPERM)) return false;
  if (!temporary.created()) fail();
  if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
      ::fchown(temporary.descriptor(), old->st_uid, old->st_gid) != 0) {
    return false;
  }
  if (old && !CopyAttributes(target, temporary.descriptor())) return false;
  try {
    WriteContentAt(temporary.descriptor(), content, 0);
  } catch (const WriteFailed& failed) {
    errno = failed.error;
    fail();
  }
  // After the owner and after the last write, since a change of owner and a
  // write by anyone but the superuser clear the set-id bits; after the access
  // control list, which the mode's group bits then leave as it was.
  const mode_t mode = old ? static_cast<mode_t>(old->st_mode & 07777) : NewFileMode();
  if (::fchmod(temporary.descriptor(), mode) != 0) fail();
  if (::fsync(temporary.descriptor()) != 0) fail();
  if (!temporary.Finish()) fail();
  CheckStillAsRead(fileName, StatusOf(target), asRead);
  if (!temporary.RenameOver(target)) fail();
  FlushDirectory(DirectoryOf(target));
  return true;
}

// Closes a descriptor when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// The old content, copied and flushed to a new file beside the target, else
// in the home folder, else in the folder of temporary files, and marked as
// this process's copy of the target's old content. The copy has its name only
// once it is whole, so that a save killed while copying leaves no part of it.
std::optional<CreatedFile> BackUp(const std::string& target, int descriptor) {
  char* resolved = ::realpath(target.c_str(), nullptr);
  const std::string realTarget = resolved != nullptr ? resolved : target;
  std::free(resolved);
  std::optional<CreatedFile> copy =
      CreateFilledFile(PlacesForCopies(target), LastNameOf(target) + ".bak", [&](int copyDescriptor) {
        if (!CopyWholeContent(descriptor, copyDescriptor)) return false;
        MarkCopyOfOldContent(copyDescriptor, realTarget);
        return ::fsync(copyDescriptor) == 0;
      });
  if (copy) FlushDirectory(DirectoryOf(copy->path));
  return copy;
}

// Writes `content` over the open file from its start so that, stopped at any
// point, the file holds its old bytes, its new bytes, or bytes that begin with
// a zero byte, which the reader refuses: the first byte is made a zero and
// flushed, the rest is written behind it, cut to its length and flushed, and
// only then the first byte is written. False with errno set; an exception of
// the content (a failed allocation) goes through.
bool WriteInPlace(int descriptor, const FileContent& content) {
  if (!WriteAllAt(descriptor, std::string_view("\0", 1), 0) || ::fdatasync(descriptor) != 0) return false;
  std::optional<char> first;
  off_t end = 1;
  try {
    content([&](std::string_view piece) {
      if (!first && !piece.empty()) {
        first = piece.front();
        piece.remove_prefix(1);
      }
      if (!WriteAllAt(descriptor, piece, end)) throw WriteFailed{errno};
      end += static_cast<off_t>(piece.size());
    });
  } catch (const WriteFailed& failed) {
    errno = failed.error;
    return false;
  }
  if (!first) end = 0;  // no content at all
  if (::ftruncate(descriptor, end) != 0 || ::fsync(descriptor) != 0) return false;
  return !first || (WriteAllAt(descriptor, std::string_view(&*first, 1), 0) && ::fsync(descriptor) == 0);
}

// Puts the old content back from its copy, in the same careful order.
bool RestoreInPlace(int descriptor, const CreatedFile& copy) {
  try {
    return WriteInPlace(descriptor, ContentOf(copy.descriptor));
  } catch (const WriteFailed& failed) {
    errno = failed.error;
    return false;
  }
}

// A write by anyone but the superuser clears the set-id bits of the file
// written; its owner may set them again. A file of another owner keeps the
// mode the system left, as for any program that writes it.
void KeepSetIdBits(int descriptor, const struct stat& before) {
  constexpr mode_t kSetIdBits = S_ISUID | S_ISGID;
  if ((before.st_mode & kSetIdBits) == 0 || before.st_uid != ::geteuid()) return;
  struct stat after {};
  if (::fstat(descriptor, &after) != 0 || (after.st_mode & 07777) == (before.st_mode & 07777)) return;
  if (::fchmod(descriptor, before.st_mode & 07777) == 0) ::fsync(descriptor);
}

// The same file (inode) gets the new bytes, so that its links, folder,
// permissions and owner stay; its old content is first put safe in a copy.
void SaveInPlace(const std::string& fileName, const std::string& target, const FileContent& content,
                 const std::optional<FileIdentity>& asRead, const std::function<void()>& beforeWriteInPlace) {
  const OpenFile file(::open(target.c_str(), O_RDWR | O_CLOEXEC));
  if (file.descriptor() < 0) Fail(fileName, SaveErrorReason(errno), true);
  struct stat status {};
  if (::fstat(file.descriptor(), &status) != 0) Fail(fileName, SaveErrorReason(errno), true);
  CheckStillAsRead(fileName, status, asRead);
  if (beforeWriteInPlace) beforeWriteInPlace();
  std::optional<CreatedFile> copy = BackUp(target, file.descriptor());
  if (!copy) Fail(fileName, "non è stato possibile copiare il suo contenuto di prima: " + SaveErrorReason(errno), true);
  std::string reason;
  try {
    if (WriteInPlace(file.descriptor(), content)) {
      KeepSetIdBits(file.descriptor(), status);
      DiscardCreatedFile(*copy);
      return;
    }
    reason = SaveErrorReason(errno);
  } catch (const std::bad_alloc&) {
    reason = kOutOfMemoryReason;
  }
  if (RestoreInPlace(file.descriptor(), *copy)) {
    DiscardCreatedFile(*copy);
    Fail(fileName, reason, true);
  }
  ::close(copy->descriptor);
  throw SaveFailure("Il file " + fileName + " non è stato salvato (" + reason +
                    ") ed è rimasto incompleto: il suo contenuto di prima è nel file " + copy->path);
}

void SaveContent(const std::string& fileName, const FileContent& content, const std::optional<FileIdentity>& asRead,
                 const std::function<void()>& beforeWriteInPlace) {
  const std::string target = SaveTarget(fileName);
  const std::optional<struct stat> old = StatusOf(target);
  CheckStillAsRead(fileName, old, asRead);
  if (old && S_ISDIR(old->st_mode)) Fail(fileName, SaveErrorReason(EISDIR), true);
  if (old && !S_ISREG(old->st_mode)) Fail(fileName, "non è un file normale", true);
  RemoveLeftoversOfGoneWriters(DirectoryOf(target));
  if (old && RenameWouldBreakSomething(target, *old)) {
    return SaveInPlace(fileName, target, content, asRead, beforeWriteInPlace);
  }
  if (!SaveByRename(fileName, target, content, old, asRead)) {
    SaveInPlace(fileName, target, content, asRead, beforeWriteInPlace);
  }
}

}  // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
  const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
  return device == other.device && inode == other.inode && size == other.size && same(modified, other.modified) &&
         same(changed, other.changed);
}

std::optional<FileIdentity> IdentityOf(const std::string& fileName) {
  const std::optional<struct stat> status = StatusOf(fileName);
  if (!status) return std::nullopt;
  return IdentityFrom(*status);
}

void RefuseUnwritableFile(const std::string& fileName) {
  const std::optional<struct stat> status = StatusOf(fileName);
  if (!status) return;  // gone since it was read: the save will find out
  const bool mayWrite = ::faccessat(AT_FDCWD, fileName.c_str(), W_OK, AT_EACCESS) == 0;
  const int error = errno;
  // The superuser may write anything, but a file its owner may not write is
  // read-only to the user, as editors warn.
  const bool ownerMayWrite = (status->st_mode & S_IWUSR) != 0;
  const bool readOnlyForSuperuser = ::geteuid() == 0 && !ownerMayWrite;
  if (mayWrite && !readOnlyForSuperuser) return;
  const bool readOnly = !ownerMayWrite && (readOnlyForSuperuser || status->st_uid == ::geteuid());
  const std::string reason = readOnly         ? "è di sola lettura"
                             : error == EROFS  ? "si trova su un disco di sola lettura"
                             : error == EACCES ? "non si ha il permesso di scriverlo"
                                               : SaveErrorReason(error);
  throw FatalError("Il file " + fileName + " non può essere modificato (" + reason +
                   "): il file non è stato cambiato");
}

std::string SaveErrorReason(int error) {
  switch (error) {
    case ENOSPC: return "il disco è pieno";
    case EDQUOT: return "lo spazio concesso sul disco è esaurito";
    case EACCES:
    case EPERM: return "permesso negato";
    case EROFS: return "il disco è di sola lettura";
    case EFBIG: return "il file supera la dimensione consentita";
    case ENOENT:
    case ENOTDIR: return "la cartella non esiste";
    case EISDIR: return "esiste una cartella con lo stesso nome";
    case EIO: return "errore di scrittura sul disco";
    default: return "errore del sistema numero " + std::to_string(error);
  }
}

void SafeSave(const std::string& fileName, std::string_view bytes, const std::optional<FileIdentity>& asRead) {
  SafeSave(fileName, [bytes](const ByteSink& sink) { sink(bytes); }, asRead);
}

void SafeSave(const std::string& fileName, const FileContent& content, const std::optional<FileIdentity>& asRead,
              const std::function<void()>& beforeWriteInPlace) {
  try {
    SaveContent(fileName, content, asRead, beforeWriteInPlace);
  } catch (const std::bad_alloc&) {
    // The temporary file is gone, a file written in place is restored.
    Fail(fileName, kOutOfMemoryReason, IdentityOf(SaveTarget(fileName)).has_value());
  }
}
