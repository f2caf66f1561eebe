#pragma once
// The whole bytes of a file read into memory, in pages of their own, so that
// a reader that goes through them once can give back the pages behind it:
// while a large frame is read, its model grows as its bytes are left behind,
// and the two need not be held whole at once.
#include <cstddef>
#include <string>
#include <string_view>

class FileBytes {
 public:
  // Reads the regular file `fileName` without changing it. Throws FatalError:
  // kFileNotFound, or a message for a file that is not a regular file or
  // cannot be read. The open never waits (a FIFO without a writer, a device).
  explicit FileBytes(const std::string& fileName);
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::string_view view() const { return {data_, size_}; }
  // Gives back the whole pages before `position`; their bytes read as 0 after.
  void ReleaseBefore(std::size_t position);
  bool released() const { return released_ > 0; }

 private:
  void Grow(std::size_t capacity);
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // the bytes mapped
  std::size_t released_ = 0;  // the pages before it are given back
};
