/*
 * Creates, fills and copies files by descriptor, and picks the directories where a copy may go.
 * The creating functions try a list of places in order and, within a place, the names stem, stem1,
 * stem2 and so on, never taking a name that exists. CreateFilledFile prefers a file without a
 * name, which gets one only once its content is written, and falls back on CreateUnusedFile.
 * Failures are told through errno, so the cleanup on a failed fill keeps the first error. A
 * CreatedFile is handed back with its descriptor open, for the caller to close.
 */
#include "model/file_writing.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMostNumberedNames = 1000;

}  // namespace

// The result can be opened as a directory: "a/b" gives "a", "b" gives ".", and "/b" gives "/"
// rather than an empty text.
std::string DirectoryOf(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string LastNameOf(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// An unset or empty HOME falls back on the password entry of the effective user.
std::optional<std::string> HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return std::string(home);
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return std::string(entry->pw_dir);
  }
  return std::nullopt;
}

// In order of preference, the file's own directory first. Places are compared as text, so two
// spellings of one directory both stay.
std::vector<std::string> PlacesForCopies(const std::string& fileName) {
  std::vector<std::string> places = {DirectoryOf(fileName)};
  const auto add = [&](const std::string& place) {
    if (!place.empty() && std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
  };
  if (const auto home = HomeDirectory()) add(*home);
  if (const char* temporary = std::getenv("TMPDIR"); temporary != nullptr) add(temporary);
  add("/tmp");
  return places;
}

bool WriteAllAt(int descriptor, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of 0 bytes sets no errno; EIO gives the caller a reason to report.
      if (written == 0) errno = EIO;
      return false;
    }
    // A short write goes on where it stopped: 60 of 100 bytes written leaves 40, to go at offset +
    // 60.
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Moves the offsets of both descriptors. On failure `to` may be left partly overwritten.
bool CopyWholeContent(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) < 0 || ::lseek(to, 0, SEEK_SET) < 0) return false;
  std::array<char, 1 << 16> buffer;
  off_t copied = 0;
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    if (!WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return false;
    copied += got;
  }
  // Cuts what is left of a longer old content: 70 bytes copied over 100 leave a file of 70.
  return ::ftruncate(to, copied) == 0;
}

// A new or renamed entry is sure to outlast a crash only once its directory is flushed. Done as
// far as possible: failures are not reported.
void FlushDirectory(const std::string& directory) {
  const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// Returns 0 when `directory` takes a new file, else the errno of the refusal. The probe leaves no
// entry behind: it has no name, or loses it at once.
int NewFileRefusalIn(const std::string& directory) {
  int descriptor = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  const bool unnamedUnsupported = descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
  if (unnamedUnsupported) {
    // Named as the save's temporary files, which a later save removes if this is killed.
    std::string path = directory + "/.probe.qdxedit-" + std::to_string(::getpid()) + "-XXXXXX";
    descriptor = ::mkostemp(path.data(), O_CLOEXEC);
    if (descriptor >= 0) ::unlink(path.c_str());
  }
  if (descriptor < 0) return errno;
  ::close(descriptor);
  return 0;
}

std::optional<CreatedFile> CreateUnusedFile(const std::vector<std::string>& places, const std::string& stem) {
  // The error reported when `places` is empty.
  int lastError = ENOENT;
  for (const std::string& place : places) {
    for (int number = 0; number <= kMostNumberedNames; ++number) {
      const std::string name = stem + (number == 0 ? "" : std::to_string(number));
      const std::string path = place == "." ? name : place + "/" + name;
      // O_EXCL makes the test for a free name and the creation one step, so a file made meanwhile
      // by another program is not opened.
      const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (descriptor >= 0) return CreatedFile{path, descriptor};
      lastError = errno;
      if (errno != EEXIST) break;  // this place cannot take a new file
    }
  }
  errno = lastError;
  return std::nullopt;
}

// Tells whether either route of NameUnnamedFile can be expected to work: the direct link needs
// privilege, the other needs /proc.
bool CanNameUnnamedFiles() { return ::geteuid() == 0 || ::access("/proc/self/fd", X_OK) == 0; }

bool NameUnnamedFile(int descriptor, const std::string& path) {
  if (::linkat(descriptor, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(descriptor);
  // AT_SYMLINK_FOLLOW links the open file itself, not the symbolic link in /proc. Like the first
  // call, it fails with EEXIST instead of replacing a file.
  return ::linkat(AT_FDCWD, byDescriptor.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

namespace {

// The first free name of `stem`, `stem`1, ... in `place` for the unnamed file; errno when none.
std::optional<std::string> NameInPlace(int descriptor, const std::string& place, const std::string& stem) {
  for (int number = 0; number <= kMostNumberedNames; ++number) {
    const std::string name = stem + (number == 0 ? "" : std::to_string(number));
    const std::string path = place == "." ? name : place + "/" + name;
    if (NameUnnamedFile(descriptor, path)) return path;
    if (errno != EEXIST) break;
  }
  return std::nullopt;
}

bool UnnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

// A place that refuses a file passes the turn to the next one, but a failed `fill` ends the
// search. `fill` should leave its reason in errno.
std::optional<CreatedFile> CreateFilledFile(const std::vector<std::string>& places, const std::string& stem,
                                            const std::function<bool(int descriptor)>& fill) {
  int lastError = ENOENT;
  for (const std::string& place : places) {
    const int unnamed = CanNameUnnamedFiles() ? ::open(place.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : -1;
    if (unnamed < 0 && (!CanNameUnnamedFiles() || UnnamedFilesUnsupported(errno))) {
      // Here the name is visible while the content is being written, so a failed fill has to
      // remove it.
      std::optional<CreatedFile> file = CreateUnusedFile({place}, stem);
      if (!file) {
        lastError = errno;
        continue;
      }
      if (fill(file->descriptor)) return file;
      // Closing and unlinking may change errno, so the fill's error is put back after them.
      const int error = errno;
      DiscardCreatedFile(*file);
      errno = error;
      return std::nullopt;
    }
    if (unnamed < 0) {
      lastError = errno;  // this place cannot take a new file
      continue;
    }
    if (!fill(unnamed)) {
      const int error = errno;
      ::close(unnamed);
      errno = error;
      return std::nullopt;
    }
    // Only a completely filled file gets a name. If none can be given, closing the descriptor
    // frees the content and the next place is filled afresh.
    if (std::optional<std::string> path = NameInPlace(unnamed, place, stem)) return CreatedFile{*path, unnamed};
    lastError = errno;
    ::close(unnamed);
  }
  errno = lastError;
  return std::nullopt;
}

// Resets both fields, so a second call does nothing.
void DiscardCreatedFile(CreatedFile& file) {
  if (file.descriptor >= 0) ::close(file.descriptor);
  file.descriptor = -1;
  if (!file.path.empty()) ::unlink(file.path.c_str());
  file.path.clear();
}
