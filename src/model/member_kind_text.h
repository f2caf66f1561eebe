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
#include "model/one_word_texts.h"

class MemberKindText {
 public:
  MemberKindText() = default;
  MemberKindText(std::string_view type, std::string_view section = {}, std::string_view foundationWidth = {},
                 std::string_view subgradeModulus = {});

  const FieldText& type() const {
    return word_.HoldsTexts() ? word_.texts().type : kInlineTypes[word_.ownBits() >> kTypeShift];
  }
  const FieldText& section() const { return word_.HoldsTexts() ? word_.texts().section : word_.inlineText(); }
  const FieldText& foundationWidth() const { return word_.HoldsTexts() ? word_.texts().foundationWidth : kNoText; }
  const FieldText& subgradeModulus() const { return word_.HoldsTexts() ? word_.texts().subgradeModulus : kNoText; }

  // Each text may be a part of this very value: it is copied before the old goes.
  // A type the word tells and a short section number, nearly every member's,
  // are set here, in the caller's code.
  void SetType(std::string_view type) {
    const int code = InlineTypeCodeOf(type);
    if (!word_.HoldsTexts() && code >= 0) {
      word_.SetOwnBits(static_cast<std::uint64_t>(code) << kTypeShift);
    } else {
      SetText(&Texts::type, type);
    }
  }
  void SetSection(std::string_view section) {
    if (!word_.HoldsTexts() && section.size() <= FieldText::kInlineCapacity) {
      word_.HoldInline(section, word_.ownBits());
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
  // The types told by the holder's bits of an inline section number's word,
  // by their place.
  static const FieldText kInlineTypes[5];
  static constexpr int kTypeShift = 4;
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

  void SetText(FieldText Texts::*text, std::string_view value);
  // Back to the section number held inline where the block holds nothing else.
  void InlineWhereItFits();

  OneWordTexts<Texts> word_;
};
static_assert(sizeof(MemberKindText) == sizeof(FieldText));
