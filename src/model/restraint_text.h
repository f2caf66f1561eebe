#pragma once
// The restraint of a node: its code (3 characters of "0", "1", "C") and, for
// an elastic one, its spring constant, byte for byte, in the 8 bytes of one
// FieldText.
//
// Nearly every node has no spring constant text: then the code alone is held
// inline, as a FieldText holds a short text. Otherwise (a spring constant, or
// a code longer than a FieldText holds inline) the two texts stand in one
// block on the heap. Either way the texts read, compare and copy as two
// FieldText would.
#include <cstdint>
#include <string_view>

#include "model/field_text.h"

class RestraintText {
 public:
  RestraintText() = default;
  RestraintText(std::string_view code, std::string_view springConstant = {});
  RestraintText(const RestraintText& other);
  RestraintText(RestraintText&& other) noexcept : inlineCode_(std::move(other.inlineCode_)) {}
  RestraintText& operator=(const RestraintText& other);
  RestraintText& operator=(RestraintText&& other) noexcept;
  ~RestraintText() { ReleaseTexts(); }

  const FieldText& code() const { return HoldsTexts() ? texts().code : inlineCode_; }
  const FieldText& springConstant() const { return HoldsTexts() ? texts().springConstant : kNoText; }

  // Each text may be a part of this very value: it is copied before the old goes.
  void SetCode(std::string_view code) {
    if (!HoldsTexts() && code.size() <= FieldText::kInlineCapacity) {
      inlineCode_ = code;
    } else {
      SetText(&Texts::code, code);
    }
  }
  void SetSpringConstant(std::string_view text) { SetText(&Texts::springConstant, text); }

  friend bool operator==(const RestraintText& a, const RestraintText& b) {
    return a.code() == b.code() && a.springConstant() == b.springConstant();
  }

 private:
  struct Texts {
    FieldText code;
    FieldText springConstant;
  };
  static const FieldText kNoText;

  // The code held inline has the lowest bit of its word set; while the texts
  // are on the heap, the word is their block's address (lowest bit 0), which
  // this class alone reads and releases.
  bool HoldsTexts() const { return !inlineCode_.IsInline(); }
  const Texts& texts() const { return *reinterpret_cast<const Texts*>(static_cast<std::uintptr_t>(inlineCode_.word_)); }
  Texts& texts() { return *reinterpret_cast<Texts*>(static_cast<std::uintptr_t>(inlineCode_.word_)); }
  void HoldTexts(Texts* texts) { inlineCode_.word_ = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(texts)); }
  void SetText(FieldText Texts::*text, std::string_view value);
  // Back to the code held inline where the block holds nothing else.
  void InlineWhereItFits();
  void ReleaseTexts();

  FieldText inlineCode_;
};
static_assert(sizeof(RestraintText) == sizeof(FieldText));
