/*
 * Hashes bytes that arrive in pieces, in blocks of 32 bytes. Add completes a block left part full,
 * mixes whole blocks into the four lanes and keeps the rest; Form pads what is kept with zeros and
 * folds the lanes into one hash. Bytes added after Form may follow that padding, so the last Add
 * has to come before it.
 */
#include "model/bytes_form.h"

#include <algorithm>
#include <cstring>

namespace {

// Copied with memcpy because a word of a piece need not be aligned.
std::uint64_t WordAt(const char* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof(value));
  return value;
}

}  // namespace

static_assert(BytesFormMaker::kLanes == 4, "the loop over whole blocks names its four lanes");

void BytesFormMaker::Add(std::string_view piece) {
  length_ += piece.size();
  while (filled_ > 0 && !piece.empty()) {
    const std::size_t count = std::min(piece.size(), sizeof(block_) - filled_);
    std::memcpy(block_ + filled_, piece.data(), count);
    filled_ += count;
    piece.remove_prefix(count);
    if (filled_ == sizeof(block_)) {
      MixBlock(block_);
      filled_ = 0;
    }
  }
  if (filled_ > 0) return;  // the piece ended inside the block
  // Whole blocks straight from the piece: a file's bytes go through here. The
  // lanes are held apart from the bytes, which could otherwise overlap them.
  std::uint64_t a = lanes_[0];
  std::uint64_t b = lanes_[1];
  std::uint64_t c = lanes_[2];
  std::uint64_t d = lanes_[3];
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  // Of a first piece of 40 bytes this mixes 32 and 8 are kept; of a next piece of 30, 24 complete
  // that block above and 6 are kept.
  for (; piece.size() >= sizeof(block_); piece.remove_prefix(sizeof(block_))) {
    a = Mixed(a ^ WordAt(piece.data()));
    b = Mixed(b ^ WordAt(piece.data() + kWord));
    c = Mixed(c ^ WordAt(piece.data() + 2 * kWord));
    d = Mixed(d ^ WordAt(piece.data() + 3 * kWord));
  }
  lanes_[0] = a;
  lanes_[1] = b;
  lanes_[2] = c;
  lanes_[3] = d;
  std::memcpy(block_, piece.data(), piece.size());
  filled_ = piece.size();
}

BytesForm BytesFormMaker::Form() {
  if (filled_ > 0) {
    std::memset(block_ + filled_, 0, sizeof(block_) - filled_);
    MixBlock(block_);
    filled_ = 0;
  }
  // Starting from the length tells apart bytes that pad to the same block, such as one zero byte
  // and two.
  std::uint64_t hash = length_;
  for (const std::uint64_t lane : lanes_) hash = Mixed(hash ^ lane);
  return {length_, hash};
}

void BytesFormMaker::MixBlock(const char* block) {
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    lanes_[lane] = Mixed(lanes_[lane] ^ WordAt(block + lane * sizeof(std::uint64_t)));
  }
}

std::uint64_t BytesFormMaker::Mixed(std::uint64_t value) {
  value *= 0x9E3779B97F4A7C15ULL;
  return value ^ (value >> 29);
}
