#include "model/member_kind_text.h"

#include <utility>

const FieldText MemberKindText::kNoText;

MemberKindText::MemberKindText(std::string_view type, std::string_view foundationWidth,
                               std::string_view subgradeModulus) {
  SetType(type);
  SetFoundationWidth(foundationWidth);
  SetSubgradeModulus(subgradeModulus);
}

MemberKindText::MemberKindText(const MemberKindText& other) {
  if (other.HoldsTexts()) {
    HoldTexts(new Texts(other.texts()));
  } else {
    inlineType_ = other.inlineType_;
  }
}

MemberKindText& MemberKindText::operator=(const MemberKindText& other) {
  if (this != &other) *this = MemberKindText(other);
  return *this;
}

MemberKindText& MemberKindText::operator=(MemberKindText&& other) noexcept {
  if (this != &other) {
    ReleaseTexts();
    inlineType_ = std::move(other.inlineType_);
  }
  return *this;
}

void MemberKindText::SetText(FieldText Texts::*text, std::string_view value) {
  if (!HoldsTexts()) {
    if (value.empty()) return;
    // `value` may be the inline type, which the block's address replaces.
    auto* texts = new Texts{inlineType_, {}, {}};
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
  if (!held.foundationWidth.empty() || !held.subgradeModulus.empty() ||
      held.type.size() > FieldText::kInlineCapacity) {
    return;
  }
  FieldText type = held.type;
  ReleaseTexts();
  inlineType_ = std::move(type);
}

void MemberKindText::ReleaseTexts() {
  if (!HoldsTexts()) return;
  delete &texts();
  inlineType_.word_ = FieldText::kEmpty;
}
