#pragma once
// A few texts of one record held in the 8 bytes of one FieldText: either one
// short text inline (nearly every record's case), or the address of a block
// of all its texts on the heap. The holder says which texts stand where; this
// class owns the block, copies and moves it, and gives back the word.
//
// An inline word has its lowest bit set and its text's size in bits 1 to 3;
// bits 4 to 7 are the holder's own (`ownBits`). A block's address has its
// lowest bit 0.
#include <cstdint>
#include <string_view>
#include <utility>

#include "model/field_text.h"

template <class Texts>
class OneWordTexts {
 public:
  static constexpr std::uint64_t kOwnBits = 0xF0;

  OneWordTexts() = default;
  // The word of an inline text is copied as it is: the holder's bits would
  // not survive a copy of the FieldText.
  OneWordTexts(const OneWordTexts& other) {
    if (other.HoldsTexts()) {
      Hold(new Texts(other.texts()));
    } else {
      inline_.word_ = other.inline_.word_;
    }
  }
  OneWordTexts(OneWordTexts&& other) noexcept : inline_(std::move(other.inline_)) {}
  OneWordTexts& operator=(const OneWordTexts& other) {
    if (this != &other) *this = OneWordTexts(other);
    return *this;
  }
  OneWordTexts& operator=(OneWordTexts&& other) noexcept {
    if (this != &other) {
      Release();
      inline_ = std::move(other.inline_);
    }
    return *this;
  }
  ~OneWordTexts() { Release(); }

  bool HoldsTexts() const { return !inline_.IsInline(); }
  const Texts& texts() const { return *reinterpret_cast<const Texts*>(static_cast<std::uintptr_t>(inline_.word_)); }
  Texts& texts() { return *reinterpret_cast<Texts*>(static_cast<std::uintptr_t>(inline_.word_)); }
  // While no block is held.
  const FieldText& inlineText() const { return inline_; }
  std::uint64_t ownBits() const { return inline_.word_ & kOwnBits; }
  void SetOwnBits(std::uint64_t bits) { inline_.word_ = (inline_.word_ & ~kOwnBits) | (bits & kOwnBits); }

  // `text` (at most FieldText::kInlineCapacity bytes) inline, with the
  // holder's bits; any block held goes. The text may be a part of the block.
  void HoldInline(std::string_view text, std::uint64_t bits) {
    const std::uint64_t word = FieldText::InlineWordFor(text) | (bits & kOwnBits);
    Release();
    inline_.word_ = word;
  }
  // A block in place of the inline text; the holder copied what it needs
  // of the inline text into it.
  void Hold(Texts* texts) { inline_.word_ = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(texts)); }

 private:
  void Release() {
    if (!HoldsTexts()) return;
    delete &texts();
    inline_.word_ = FieldText::kEmpty;
  }

  FieldText inline_;
};
