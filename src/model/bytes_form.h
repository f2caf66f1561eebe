#pragma once
// The length of bytes and a 64-bit hash of them, made as the bytes go by in
// pieces, so that bytes too large to keep can still be told apart later: a
// frame as written against the frame as read, a file against what was read
// from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct BytesForm {
  std::size_t length = 0;
  std::uint64_t hash = 0;
  bool operator==(const BytesForm&) const = default;
};

// The hash does not depend on where the pieces are cut: blocks of four
// words, a block cut by a piece's end carried over to the next. Each word of a
// block goes into a lane of its own, so that the four multiplications of a
// block run side by side in the processor: the bytes of a large file are
// hashed at several times the speed of one chain.
class BytesFormMaker {
 public:
  void Add(std::string_view piece);
  BytesForm Form();

  static constexpr std::size_t kLanes = 4;

 private:
  void MixBlock(const char* block);
  static std::uint64_t Mixed(std::uint64_t value);
  std::size_t length_ = 0;
  std::uint64_t lanes_[kLanes] = {0xCBF29CE484222325ULL, 0x84222325CBF29CE4ULL, 0x243F6A8885A308D3ULL,
                                   0x13198A2E03707344ULL};
  char block_[kLanes * sizeof(std::uint64_t)] = {};
  std::size_t filled_ = 0;
};
