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

// The hash does not depend on where the pieces are cut: eight bytes at a
// time, a word cut by a piece's end carried over to the next.
class BytesFormMaker {
 public:
  void Add(std::string_view piece);
  BytesForm Form();

 private:
  void Mix(std::uint64_t value);
  std::size_t length_ = 0;
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
  char word_[8] = {};
  std::size_t filled_ = 0;
};
