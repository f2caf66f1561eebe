#pragma once
// The bytes of a file as they are made: a buffer of a fixed size, not filled
// with zeros first, that the formatting writes into in place.
#include <cstddef>
#include <memory>
#include <string_view>

#include "model/safe_save.h"

class OutputBuffer {
 public:
  // Handed to `sink` whenever it is full and at Drain(), so that the whole
  // file never stands in memory. A value longer than the buffer makes it grow.
  OutputBuffer(std::size_t capacity, const ByteSink& sink);
  // Keeps everything written until Clear(), growing when it must: a stretch
  // of the file made ahead of its turn to be written.
  explicit OutputBuffer(std::size_t capacity);

  // Room for `count` more bytes.
  char* Room(std::size_t count) {
    if (capacity_ - size_ < count) MakeRoom(count);
    return data_.get() + size_;
  }
  void SetEnd(char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
  // Hands what is held to the sink (of a buffer made with one).
  void Drain();

  std::string_view bytes() const { return {data_.get(), size_}; }
  // Empties the buffer; one that grew goes back to the capacity it was made
  // with, so that a long stretch does not keep its memory.
  void Clear();

 private:
  [[gnu::noinline]] void MakeRoom(std::size_t count);
  void Reallocate(std::size_t capacity);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_;
  std::size_t madeCapacity_;
  const ByteSink* sink_ = nullptr;
};
