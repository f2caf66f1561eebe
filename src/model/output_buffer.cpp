/*
 * Makes space in the buffer that formatting writes into: with a sink the held bytes are drained
 * first, without one the storage grows and keeps them.
 */
#include "model/output_buffer.h"

#include <algorithm>
#include <cstring>

OutputBuffer::OutputBuffer(std::size_t capacity, const ByteSink& sink) : OutputBuffer(capacity) { sink_ = &sink; }

OutputBuffer::OutputBuffer(std::size_t capacity)
    : data_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity), madeCapacity_(capacity) {}

void OutputBuffer::Drain() {
  if (size_ != 0) (*sink_)(bytes());
  size_ = 0;
}

void OutputBuffer::Clear() {
  size_ = 0;
  if (capacity_ != madeCapacity_) Reallocate(madeCapacity_);
}

void OutputBuffer::MakeRoom(std::size_t count) {
  if (sink_ != nullptr) {
    Drain();
    if (count > capacity_) Reallocate(count);
    return;
  }
  // Doubling keeps repeated growth cheap, and the sum covers a long value: capacity 100 with 90
  // held and 150 wanted gives 240.
  Reallocate(std::max(2 * capacity_, size_ + count));
}

void OutputBuffer::Reallocate(std::size_t capacity) {
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}
