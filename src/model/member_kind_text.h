#pragma once
// The type of a member ("T", "W", or whatever a file holds) and the two texts
// of its foundation (width and subgrade modulus), byte for byte, in the 8 bytes
// of one FieldText.
//
// Nearly every member of a frame is of type "T" and has no foundation texts:
// then the type alone is held inline, as a FieldText holds a short text.
// Otherwise (a foundation text, or a type longer than a FieldText holds
// inline) the three texts stand in one block on the heap. Either way the
// texts read, compare and copy as three FieldText would.
#include <string_view>

#include "model/field_text.h"

class MemberKindText {
 public:
  MemberKindText() = default;
  MemberKindText(std::string_view type, std::string_view foundationWidth = {}, std::string_view subgradeModulus = {});
  MemberKindText(const MemberKindText& other);
  MemberKindText(MemberKindText&& other) noexcept : inlineType_(std::move(other.inlineType_)) {}
  MemberKindText& operator=(const MemberKindText& other);
  MemberKindText& operator=(MemberKindText&& other) noexcept;
  ~MemberKindText() { ReleaseTexts(); }

  const FieldText& type() const { return HoldsTexts() ? texts().type : inlineType_; }
  const FieldText& foundationWidth() const { return HoldsTexts() ? texts().foundationWidth : kNoText; }
  const FieldText& subgradeModulus() const { return HoldsTexts() ? texts().subgradeModulus : kNoText; }

  // Each text may be a part of this very value: it is copied before the old goes.
  void SetType(std::string_view type) {
    if (!HoldsTexts() && type.size() <= FieldText::kInlineCapacity) {
      inlineType_ = type;
    } else {
      SetText(&Texts::type, type);
    }
  }
  void SetFoundationWidth(std::string_view text) { SetText(&Texts::foundationWidth, text); }
  void SetSubgradeModulus(std::string_view text) { SetText(&Texts::subgradeModulus, text); }
  void ClearFoundation();

  friend bool operator==(const MemberKindText& a, const MemberKindText& b) {
    return a.type() == b.type() && a.foundationWidth() == b.foundationWidth() &&
           a.subgradeModulus() == b.subgradeModulus();
  }

 private:
  struct Texts {
    FieldText type;
    FieldText foundationWidth;
    FieldText subgradeModulus;
  };
  static const FieldText kNoText;

  // The type held inline has the lowest bit of its word set; while the texts
  // are on the heap, the word is their block's address (lowest bit 0), which
  // this class alone reads and releases.
  bool HoldsTexts() const { return !inlineType_.IsInline(); }
  const Texts& texts() const { return *reinterpret_cast<const Texts*>(static_cast<std::uintptr_t>(inlineType_.word_)); }
  Texts& texts() { return *reinterpret_cast<Texts*>(static_cast<std::uintptr_t>(inlineType_.word_)); }
  void HoldTexts(Texts* texts) { inlineType_.word_ = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(texts)); }
  void SetText(FieldText Texts::*text, std::string_view value);
  // Back to the type held inline where the block holds nothing else.
  void InlineWhereItFits();
  void ReleaseTexts();

  FieldText inlineType_;
};
static_assert(sizeof(MemberKindText) == sizeof(FieldText));
