#pragma once
// The whole bytes of a file read into memory, in pages of their own, so that
// a reader that goes through them once can give back the pages behind it:
// while a large frame is read, its model grows as its bytes are left behind,
// and the two need not be held whole at once.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/bytes_form.h"

// A file as it was read, held open so that its bytes can be had again later
// without being kept in memory meanwhile: a save by rename leaves the old
// file to this descriptor. The length and hash of the bytes read tell whether
// the file still holds them. Where the file itself is about to be written
// over (a save in place), its bytes are taken into memory first.
class FileAsRead {
 public:
  FileAsRead() = default;
  ~FileAsRead();
  FileAsRead(FileAsRead&& other) noexcept;
  FileAsRead& operator=(FileAsRead&& other) noexcept;

  bool held() const { return descriptor_ >= 0 || inMemory_.has_value(); }
  // Reads the bytes into memory now, while the file holds them; a file that
  // no longer does is let go.
  void TakeIntoMemory();
  // The bytes as read, exactly; none when the file no longer holds them
  // (written since) or cannot be read again, and then whyNot() says why, in
  // the save's words. The file is let go.
  std::optional<std::string> TakeBytes();
  const std::string& whyNot() const { return whyNot_; }

 private:
  friend class FileBytes;
  std::optional<std::string> ReadAgain();
  void LetGo();
  int descriptor_ = -1;
  BytesForm form_;
  std::optional<std::string> inMemory_;
  std::string whyNot_ = "il file letto non è più a disposizione";
};

class FileBytes {
 public:
  // Reads the regular file `fileName` without changing it. Throws FatalError:
  // kFileNotFound, or a message for a file that is not a regular file or
  // cannot be read. The open never waits (a FIFO without a writer, a device).
  explicit FileBytes(const std::string& fileName);
  // The same, keeping the file open in `asRead`, with the form of the bytes read.
  FileBytes(const std::string& fileName, FileAsRead& asRead);
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::string_view view() const { return {data_, size_}; }
  // Gives back the whole pages before `position`; their bytes read as 0 after.
  void ReleaseBefore(std::size_t position);
  // Gives back the whole pages from `begin` to `end`, which no other thread
  // reads: for a reader of one part of the bytes on a thread of its own.
  void ReleaseWithin(std::size_t begin, std::size_t end);
  bool released() const { return released_ > 0 || releasedWithin_.load(); }

 private:
  void Read(int descriptor);
  void Grow(std::size_t capacity, bool populate = true);
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // the bytes mapped
  std::size_t released_ = 0;  // the pages before it are given back
  std::atomic<bool> releasedWithin_{false};
};
