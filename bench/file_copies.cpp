/*
 * Copies a file through one buffer in memory with plain system calls, so no parsing enters the
 * time. Both copies take their bytes from ReadWholeFile and pass them to WriteAll. A call that
 * fails its Check ends the copy with an exception naming that step.
 */
#include "file_copies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace {

void Check(bool done, const char* what) {
  if (!done) throw std::runtime_error(what);
}

void WriteAll(int descriptor, std::string_view bytes) {
  // write may take fewer bytes than it was given, so the loop drops the part taken and offers the
  // rest.
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    Check(written > 0, "write");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string FolderOf(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? "." : fileName.substr(0, slash);
}

}  // namespace

std::string ReadWholeFile(const std::string& fileName) {
  const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  Check(descriptor >= 0, "open");
  struct stat status {};
  Check(::fstat(descriptor, &status) == 0, "fstat");
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t held = 0;
  // The size was fixed by fstat: if the file shrinks meanwhile, read returns 0 and Check throws
  // instead of looping forever.
  while (held < bytes.size()) {
    const ssize_t got = ::read(descriptor, bytes.data() + held, bytes.size() - held);
    Check(got > 0, "read");
    held += static_cast<std::size_t>(got);
  }
  ::close(descriptor);
  return bytes;
}

void PlainCopy(const std::string& from, const std::string& to) {
  const std::string bytes = ReadWholeFile(from);
  const int descriptor = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(descriptor >= 0, "open");
  WriteAll(descriptor, bytes);
  Check(::fsync(descriptor) == 0, "fsync");
  ::close(descriptor);
}

void DurableCopy(const std::string& from, const std::string& to) {
  const std::string bytes = ReadWholeFile(from);
  // Same folder as the target, since rename cannot cross file systems; mkostemp puts the chosen
  // name over the X's in place.
  std::string temporary = FolderOf(to) + "/.copia.XXXXXX";
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  Check(descriptor >= 0, "mkostemp");
  WriteAll(descriptor, bytes);
  // Flushed before the rename, so that the final name does not reach the disk ahead of its bytes.
  Check(::fsync(descriptor) == 0, "fsync");
  Check(::close(descriptor) == 0, "close");
  Check(::rename(temporary.c_str(), to.c_str()) == 0, "rename");
  const int folder = ::open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(folder >= 0, "open folder");
  Check(::fsync(folder) == 0, "fsync folder");
  ::close(folder);
}
