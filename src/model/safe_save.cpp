#include "model/safe_save.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "console/fatal_error.h"

namespace {

std::string DirectoryOf(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string LastNameOf(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string ReasonOf(int error) {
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

// The file's mode and owner before the save, when it exists.
std::optional<struct stat> StatusOf(const std::string& fileName) {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// The mode a newly created file gets: 0666 less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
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

// The temporary file beside the target; removed unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& fileName)
      : path_(DirectoryOf(fileName) + "/." + LastNameOf(fileName) + ".XXXXXX") {
    descriptor_ = ::mkostemp(path_.data(), O_CLOEXEC);
  }
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!renamed_ && created()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return descriptor_ >= 0 || closed_; }
  int descriptor() const { return descriptor_; }

  bool Close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    closed_ = true;
    return ::close(descriptor) == 0;
  }
  bool RenameTo(const std::string& fileName) {
    renamed_ = ::rename(path_.c_str(), fileName.c_str()) == 0;
    return renamed_;
  }

 private:
  std::string path_;
  int descriptor_ = -1;
  bool closed_ = false;
  bool renamed_ = false;
};

// Makes the rename itself durable. The new file is in place already, so a
// failure here is not a failed save.
void FlushDirectory(const std::string& fileName) {
  const int descriptor = ::open(DirectoryOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

[[noreturn]] void SaveFailed(const std::string& fileName, bool oldFileExists, int error) {
  const std::string outcome = oldFileExists ? "il file su disco è rimasto com'era"
                                            : "nessun file è stato scritto";
  throw FatalError("Il file " + fileName + " non è stato salvato (" + ReasonOf(error) + "): " + outcome);
}

}  // namespace

void SafeSave(const std::string& fileName, std::string_view bytes) {
  const std::optional<struct stat> old = StatusOf(fileName);
  const mode_t mode = old ? static_cast<mode_t>(old->st_mode & 07777) : NewFileMode();
  TemporaryFile temporary(fileName);
  const auto fail = [&] { SaveFailed(fileName, old.has_value(), errno); };
  if (!temporary.created()) fail();
  if (!WriteAll(temporary.descriptor(), bytes)) fail();
  // Keeping the owner is possible only for a privileged user; otherwise the
  // file belongs to whoever saved it, as with any new file. The mode is set
  // after the owner, since a change of owner clears the set-id bits.
  if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
    (void)::fchown(temporary.descriptor(), old->st_uid, old->st_gid);
  }
  if (::fchmod(temporary.descriptor(), mode) != 0) fail();
  if (::fsync(temporary.descriptor()) != 0) fail();
  if (!temporary.Close()) fail();
  if (!temporary.RenameTo(fileName)) fail();
  FlushDirectory(fileName);
}
