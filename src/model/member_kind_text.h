#pragma once
// The type of a member ("T", "W", or whatever a file holds), its section
// number and the two texts of its foundation (width and subgrade modulus),
// byte for byte, in the 8 bytes of one FieldText.
//
// Nearly every member of a frame is of type "T", names a section in a few
// digits and has no foundation texts: then the section number is held inline,
// as a FieldText holds a short text, and a type of a few known ones is told
// by bits of the word that the inline text leaves free. Otherwise (a
// foundation text, another type, or a section number longer than a FieldText
// holds inline) the four texts stand in one block on the heap. Either way the
// texts read, compare and copy as four FieldText would.
#include <cstdint>
#include <string_view>

#include "model/field_text.h"

class MemberKindText {
 public:
  MemberKindText() = default;
  MemberKindText(std::string_view type, std::string_view section = {}, std::string_view foundationWidth = {},
                 std::string_view subgradeModulus = {});
  MemberKindText(const MemberKindText& other);
  MemberKindText(MemberKindText&& other) noexcept : inlineSection_(std::move(other.inlineSection_)) {}
  MemberKindText& operator=(const MemberKindText& other);
  MemberKindText& operator=(MemberKindText&& other) noexcept;
  ~MemberKindText() { ReleaseTexts(); }

  const FieldText& type() const { return HoldsTexts() ? texts().type : kInlineTypes[InlineTypeCode()]; }
  const FieldText& section() const { return HoldsTexts() ? texts().section : inlineSection_; }
  const FieldText& foundationWidth() const { return HoldsTexts() ? texts().foundationWidth : kNoText; }
  const FieldText& subgradeModulus() const { return HoldsTexts() ? texts().subgradeModulus : kNoText; }

  // Each text may be a part of this very value: it is copied before the old goes.
  // A type the word tells and a short section number, nearly every member's,
  // are set here, in the caller's code.
  void SetType(std::string_view type) {
    const int code = InlineTypeCodeOf(type);
    if (!HoldsTexts() && code >= 0) {
      SetInlineTypeCode(static_cast<std::uint64_t>(code));
    } else {
      SetText(&Texts::type, type);
    }
  }
  void SetSection(std::string_view section) {
    if (!HoldsTexts() && section.size() <= FieldText::kInlineCapacity) {
      inlineSection_.word_ = FieldText::InlineWordFor(section) | (inlineSection_.word_ & kTypeBits);
    } else {
      SetText(&Texts::section, section);
    }
  }
  void SetFoundationWidth(std::string_view text) { SetText(&Texts::foundationWidth, text); }
  void SetSubgradeModulus(std::string_view text) { SetText(&Texts::subgradeModulus, text); }
  void ClearFoundation();

  friend bool operator==(const MemberKindText& a, const MemberKindText& b) {
    return a.type() == b.type() && a.section() == b.section() && a.foundationWidth() == b.foundationWidth() &&
           a.subgradeModulus() == b.subgradeModulus();
  }

 private:
  struct Texts {
    FieldText type;
    FieldText section;
    FieldText foundationWidth;
    FieldText subgradeModulus;
  };
  static const FieldText kNoText;
  // The types told by the word of an inline section number, by their place.
  static const FieldText kInlineTypes[5];
  // The place of `type` in kInlineTypes, -1 for a type not there.
  static int InlineTypeCodeOf(std::string_view type) {
    if (type.empty()) return 0;
    if (type.size() > 1) return -1;
    switch (type[0]) {
      case 'T': return 1;
      case 'W': return 2;
      case 't': return 3;
      case 'w': return 4;
      default: return -1;
    }
  }

  // While the section number is held inline, the lowest bit of the word is
  // set and the type's place in kInlineTypes stands in bits 4 to 6, which an
  // inline FieldText leaves free; while the texts are on the heap, the word
  // is their block's address (lowest bit 0), which this class alone reads and
  // releases.
  static constexpr int kTypeShift = 4;
  static constexpr std::uint64_t kTypeBits = std::uint64_t{7} << kTypeShift;
  bool HoldsTexts() const { return !inlineSection_.IsInline(); }
  std::uint64_t InlineTypeCode() const { return (inlineSection_.word_ & kTypeBits) >> kTypeShift; }
  void SetInlineTypeCode(std::uint64_t code) {
    inlineSection_.word_ = (inlineSection_.word_ & ~kTypeBits) | code << kTypeShift;
  }
  const Texts& texts() const { return *reinterpret_cast<const Texts*>(static_cast<std::uintptr_t>(inlineSection_.word_)); }
  Texts& texts() { return *reinterpret_cast<Texts*>(static_cast<std::uintptr_t>(inlineSection_.word_)); }
  void HoldTexts(Texts* texts) { inlineSection_.word_ = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(texts)); }
  void SetText(FieldText Texts::*text, std::string_view value);
  // Back to the section number held inline where the block holds nothing else.
  void InlineWhereItFits();
  void ReleaseTexts();

  FieldText inlineSection_;
};
static_assert(sizeof(MemberKindText) == sizeof(FieldText));
