#include "model/bytes_form.h"

#include <algorithm>
#include <cstring>

void BytesFormMaker::Add(std::string_view piece) {
  length_ += piece.size();
  while (filled_ > 0 && !piece.empty()) {
    const std::size_t count = std::min(piece.size(), sizeof(word_) - filled_);
    std::memcpy(word_ + filled_, piece.data(), count);
    filled_ += count;
    piece.remove_prefix(count);
    if (filled_ == sizeof(word_)) {
      std::uint64_t value = 0;
      std::memcpy(&value, word_, sizeof(value));
      Mix(value);
      filled_ = 0;
    }
  }
  if (filled_ > 0) return;  // the piece ended inside the word
  // Whole words straight from the piece: a file's bytes go through here.
  for (; piece.size() >= sizeof(word_); piece.remove_prefix(sizeof(word_))) {
    std::uint64_t value = 0;
    std::memcpy(&value, piece.data(), sizeof(value));
    Mix(value);
  }
  std::memcpy(word_, piece.data(), piece.size());
  filled_ = piece.size();
}

BytesForm BytesFormMaker::Form() {
  if (filled_ > 0) {
    std::memset(word_ + filled_, 0, sizeof(word_) - filled_);
    std::uint64_t value = 0;
    std::memcpy(&value, word_, sizeof(value));
    Mix(value);
    filled_ = 0;
  }
  return {length_, hash_ ^ length_};
}

void BytesFormMaker::Mix(std::uint64_t value) {
  hash_ = (hash_ ^ value) * 0x9E3779B97F4A7C15ULL;
  hash_ ^= hash_ >> 29;
}
