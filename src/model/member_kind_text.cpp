#include "model/member_kind_text.h"

#include <utility>

const FieldText MemberKindText::kNoText;
const FieldText MemberKindText::kInlineTypes[5] = {"", "T", "W", "t", "w"};

MemberKindText::MemberKindText(std::string_view type, std::string_view section, std::string_view foundationWidth,
                               std::string_view subgradeModulus) {
  SetType(type);
  SetSection(section);
  SetFoundationWidth(foundationWidth);
  SetSubgradeModulus(subgradeModulus);
}

// The word of an inline section number is copied as it is: its type bits
// would not survive a copy of the FieldText.
MemberKindText::MemberKindText(const MemberKindText& other) {
  if (other.HoldsTexts()) {
    HoldTexts(new Texts(other.texts()));
  } else {
    inlineSection_.word_ = other.inlineSection_.word_;
  }
}

MemberKindText& MemberKindText::operator=(const MemberKindText& other) {
  if (this != &other) *this = MemberKindText(other);
  return *this;
}

MemberKindText& MemberKindText::operator=(MemberKindText&& other) noexcept {
  if (this != &other) {
    ReleaseTexts();
    inlineSection_ = std::move(other.inlineSection_);
  }
  return *this;
}

void MemberKindText::SetText(FieldText Texts::*text, std::string_view value) {
  if (!HoldsTexts()) {
    // Only a foundation text can be empty here, and it is empty already.
    if (value.empty()) return;
    // `value` may be the inline section number, which the block's address replaces.
    auto* texts = new Texts{type(), section(), {}, {}};
    texts->*text = value;
    HoldTexts(texts);
    return;
  }
  texts().*text = value;
  InlineWhereItFits();
}

void MemberKindText::ClearFoundation() {
  if (!HoldsTexts()) return;
  texts().foundationWidth.clear();
  texts().subgradeModulus.clear();
  InlineWhereItFits();
}

void MemberKindText::InlineWhereItFits() {
  const Texts& held = texts();
  const int code = InlineTypeCodeOf(held.type);
  if (!held.foundationWidth.empty() || !held.subgradeModulus.empty() || code < 0 ||
      held.section.size() > FieldText::kInlineCapacity) {
    return;
  }
  FieldText section = held.section;
  ReleaseTexts();
  inlineSection_ = std::move(section);
  SetInlineTypeCode(static_cast<std::uint64_t>(code));
}

void MemberKindText::ReleaseTexts() {
  if (!HoldsTexts()) return;
  delete &texts();
  inlineSection_.word_ = FieldText::kEmpty;
}
