/*
 * Moves a member's texts between the single word and the heap block. A value the word cannot take
 * makes the block, and each later change through the block tries to fold it back.
 */
#include "model/member_kind_text.h"

const FieldText MemberKindText::kNoText;
// The index is the code InlineTypeCodeOf returns, so the two must keep the same order.
const FieldText MemberKindText::kInlineTypes[5] = {"", "T", "W", "t", "w"};

MemberKindText::MemberKindText(std::string_view type, std::string_view section, std::string_view foundationWidth,
                               std::string_view subgradeModulus) {
  SetType(type);
  SetSection(section);
  SetFoundationWidth(foundationWidth);
  SetSubgradeModulus(subgradeModulus);
}

void MemberKindText::SetText(FieldText Texts::*text, std::string_view value) {
  if (!word_.HoldsTexts()) {
    // Only a foundation text can be empty here, and it is empty already.
    if (value.empty()) return;
    // `value` may be the inline section number, which the block's address replaces.
    auto* texts = new Texts{type(), section(), {}, {}};
    texts->*text = value;
    word_.Hold(texts);
    return;
  }
  word_.texts().*text = value;
  InlineWhereItFits();
}

void MemberKindText::ClearFoundation() {
  if (!word_.HoldsTexts()) return;
  word_.texts().foundationWidth.clear();
  word_.texts().subgradeModulus.clear();
  InlineWhereItFits();
}

void MemberKindText::InlineWhereItFits() {
  const Texts& held = word_.texts();
  const int code = InlineTypeCodeOf(held.type);
  // A foundation text, an unlisted type or a long section number keeps the block.
  if (!held.foundationWidth.empty() || !held.subgradeModulus.empty() || code < 0 ||
      held.section.size() > FieldText::kInlineCapacity) {
    return;
  }
  // Type "W" has code 2, stored as 2 << 4 = 32; type() shifts it back to find entry 2.
  word_.HoldInline(held.section, static_cast<std::uint64_t>(code) << kTypeShift);
}
