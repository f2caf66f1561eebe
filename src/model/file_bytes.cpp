#include "model/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "console/fatal_error.h"
#include "model/helper_thread.h"
#include "model/memory_pages.h"
#include "model/ordered_pieces.h"
#include "model/safe_save.h"

namespace {

// From this size on, the pages of a file's bytes are made and filled in parts
// side by side: making them is most of the cost (26 MB: 15 ms for the pages
// on one thread, 5 more for the read; 6 ms in all in four parts).
constexpr std::size_t kPartsFrom = std::size_t{4} << 20;
constexpr int kMostParts = 4;

// A descriptor for reading the regular file `fileName`. The open never waits
// (a FIFO without a writer, a device), and anything that is not a regular file
// is refused before a byte is read.
int OpenRegularFile(const std::string& fileName) {
  const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw FatalError(kFileNotFound);
    throw FatalError("il file non può essere aperto in lettura");
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    throw FatalError("il file non è un file ordinario: non può essere letto");
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    throw FatalError("il file non può essere letto");
  }
  return descriptor;
}

// Reads the file's bytes from `used` on into `buffer` at the same place, until
// `capacity` bytes are held or the file ends; returns how many bytes it holds
// then, or -1 on a read error. The descriptor's offset is left alone, so
// parts of a file can be read side by side.
ssize_t FillFrom(int descriptor, char* buffer, std::size_t used, std::size_t capacity) {
  while (used < capacity) {
    const ssize_t got = ::pread(descriptor, buffer + used, capacity - used, static_cast<off_t>(used));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(used);
}

// One part of a file read on a thread of its own: the bytes from `begin` to
// `end`, their pages made first. `held` is where the reading of the part
// stopped, or -1 on a read error.
struct FilePart {
  int descriptor = -1;
  char* buffer = nullptr;
  std::size_t begin = 0;
  std::size_t end = 0;
  ssize_t held = 0;
};

void FillPart(void* argument) {
  FilePart& part = *static_cast<FilePart*>(argument);
  const std::size_t pages = (part.end - part.begin + PageSize() - 1) / PageSize() * PageSize();
  ::madvise(part.buffer + part.begin, pages, MADV_POPULATE_WRITE);
  part.held = FillFrom(part.descriptor, part.buffer, part.begin, part.end);
}

// Reads the first `expected` bytes of the file into `buffer` (pages not yet
// made) in parts side by side. Returns how many are held from the start on (a
// part that came short, the file having shrunk, ends them; the reading goes on
// in order from there), or -1 on a read error.
ssize_t FillInParts(int descriptor, char* buffer, std::size_t expected) {
  const auto count = static_cast<std::size_t>(std::min(kMostParts, CoresToRunOn()));
  const std::size_t partSize = (expected / count + PageSize() - 1) / PageSize() * PageSize();
  std::vector<FilePart> parts;
  for (std::size_t begin = 0; begin < expected; begin += partSize) {
    parts.push_back({descriptor, buffer, begin, std::min(begin + partSize, expected)});
  }
  {
    std::vector<HelperThread> helpers(parts.size() - 1);
    for (std::size_t i = 1; i < parts.size(); ++i) {
      if (!helpers[i - 1].Start(FillPart, &parts[i])) FillPart(&parts[i]);
    }
    FillPart(&parts.front());
  }  // the helpers are joined
  for (const FilePart& part : parts) {
    if (part.held < 0) return -1;
  }
  for (const FilePart& part : parts) {
    if (static_cast<std::size_t>(part.held) < part.end) return part.held;
  }
  return static_cast<ssize_t>(expected);
}

}  // namespace

FileBytes::FileBytes(const std::string& fileName) {
  const int descriptor = OpenRegularFile(fileName);
  Read(descriptor);
  ::close(descriptor);
}

FileBytes::FileBytes(const std::string& fileName, FileAsRead& asRead) {
  const int descriptor = OpenRegularFile(fileName);
  Read(descriptor);
  BytesFormMaker form;
  form.Add(view());
  asRead = FileAsRead{};
  asRead.descriptor_ = descriptor;
  asRead.form_ = form.Form();
}

// Closes `descriptor` when it cannot read the file.
void FileBytes::Read(int descriptor) {
  // One byte more than the file holds, so that reaching its end needs no growth.
  struct stat status {};
  std::size_t expected = 0;
  if (::fstat(descriptor, &status) == 0 && status.st_size > 0) expected = static_cast<std::size_t>(status.st_size);
  const bool inParts = expected >= kPartsFrom && CoresToRunOn() > 1;
  try {
    Grow(expected + 1, !inParts);
  } catch (...) {
    ::close(descriptor);
    throw;
  }
  ssize_t held = inParts ? FillInParts(descriptor, data_, expected) : 0;
  if (held >= 0) held = FillFrom(descriptor, data_, static_cast<std::size_t>(held), capacity_);
  // A file that grew since it was measured is read on to its end.
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  while (held >= 0 && static_cast<std::size_t>(held) == capacity_) {
    size_ = capacity_;
    try {
      Grow(capacity_ + kChunk);
    } catch (...) {
      ::close(descriptor);
      throw;
    }
    held = FillFrom(descriptor, data_, size_, capacity_);
  }
  if (held < 0) {
    ::close(descriptor);
    throw FatalError("il file non può essere letto");
  }
  size_ = static_cast<std::size_t>(held);
}

FileBytes::~FileBytes() {
  if (data_ != nullptr) ::munmap(data_, capacity_);
}

void FileBytes::Grow(std::size_t capacity, bool populate) {
  const std::size_t page = PageSize();
  capacity = (capacity + page - 1) / page * page;
  // The pages are made at once (MAP_POPULATE) unless the caller makes them in
  // parts: the read fills every one of them at once anyway, and one call
  // costs less than a fault for each page.
  void* mapped = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0), -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  if (data_ != nullptr) {
    std::memcpy(mapped, data_, size_);
    ::munmap(data_, capacity_);
  }
  data_ = static_cast<char*>(mapped);
  capacity_ = capacity;
}

void FileBytes::ReleaseBefore(std::size_t position) {
  const std::size_t end = position / PageSize() * PageSize();
  if (end <= released_) return;
  ::madvise(data_ + released_, end - released_, MADV_DONTNEED);
  released_ = end;
}

void FileBytes::ReleaseWithin(std::size_t begin, std::size_t end) {
  const std::size_t first = (begin + PageSize() - 1) / PageSize() * PageSize();
  const std::size_t last = std::min(end, size_) / PageSize() * PageSize();
  if (last <= first) return;
  releasedWithin_.store(true);
  ::madvise(data_ + first, last - first, MADV_DONTNEED);
}

FileAsRead::~FileAsRead() { LetGo(); }

FileAsRead::FileAsRead(FileAsRead&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      form_(other.form_),
      inMemory_(std::exchange(other.inMemory_, std::nullopt)),
      whyNot_(std::move(other.whyNot_)) {}

FileAsRead& FileAsRead::operator=(FileAsRead&& other) noexcept {
  if (this != &other) {
    LetGo();
    descriptor_ = std::exchange(other.descriptor_, -1);
    form_ = other.form_;
    inMemory_ = std::exchange(other.inMemory_, std::nullopt);
    whyNot_ = std::move(other.whyNot_);
  }
  return *this;
}

void FileAsRead::TakeIntoMemory() {
  if (descriptor_ < 0) return;
  inMemory_ = ReadAgain();
  LetGo();
}

std::optional<std::string> FileAsRead::TakeBytes() {
  std::optional<std::string> bytes = inMemory_ ? std::exchange(inMemory_, std::nullopt) : ReadAgain();
  LetGo();
  return bytes;
}

// The whole file from its start, one byte past the length read so that a
// file that grew is seen to differ; none, with whyNot_, when it is not the
// bytes read.
std::optional<std::string> FileAsRead::ReadAgain() {
  if (descriptor_ < 0) return std::nullopt;
  try {
    std::string bytes(form_.length + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t count = ::pread(descriptor_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) {
        whyNot_ = SaveErrorReason(errno);
        return std::nullopt;
      }
      if (count == 0) break;
      got += static_cast<std::size_t>(count);
    }
    bytes.resize(got);
    BytesFormMaker form;
    form.Add(bytes);
    if (form.Form() == form_) return bytes;
    whyNot_ = "il file letto è stato cambiato da un altro programma";
  } catch (const std::bad_alloc&) {
    whyNot_ = "memoria insufficiente";
  }
  return std::nullopt;
}

void FileAsRead::LetGo() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}
