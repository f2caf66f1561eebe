/*
 * Saves the given bytes under the first free backup name beside a file. CreateUnused opens the new
 * file, then KeepPreviousVersion writes it, sets its permissions, syncs and closes it; a failure
 * in any of these steps removes the partial copy and returns the reason in place of a path.
 */
#include "model/previous_version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/file_writing.h"
#include "model/safe_save.h"

namespace {

// As many names as anybody keeps; past them the copy is given up.
constexpr int kMostNumberedNames = 999;

mode_t PermissionsOf(const std::string& fileName) {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) return 0600;
  const mode_t permissions = status.st_mode & 0777;
  return permissions == 0 ? 0600 : permissions;
}

// The new file's descriptor, or -1 with errno set.
int CreateUnused(const std::string& fileName, std::string& path) {
  for (int number = 0; number <= kMostNumberedNames; ++number) {
    path = PreviousVersionName(fileName, number);
    // O_EXCL makes the test for a taken name and the creation one step, so a file that appears
    // meanwhile is passed over too.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string PreviousVersionName(const std::string& fileName, int number) {
  return number == 0 ? fileName + "~" : fileName + ".~" + std::to_string(number) + "~";
}

PreviousVersion KeepPreviousVersion(const std::string& fileName, std::string_view bytes) {
  std::string path;
  const int descriptor = CreateUnused(fileName, path);
  if (descriptor < 0) return {{}, SaveErrorReason(errno)};
  bool written = WriteAll(descriptor, bytes) && ::fchmod(descriptor, PermissionsOf(fileName)) == 0 &&
                 ::fsync(descriptor) == 0;
  // Kept here because close and unlink may overwrite errno; the first failure is the one reported.
  int error = errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(path.c_str());
    return {{}, SaveErrorReason(error)};
  }
  FlushDirectory(DirectoryOf(fileName));
  return {path, {}};
}
