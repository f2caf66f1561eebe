#include "model/restraint_text.h"

#include <utility>

const FieldText RestraintText::kNoText;

RestraintText::RestraintText(std::string_view code, std::string_view springConstant) {
  SetCode(code);
  SetSpringConstant(springConstant);
}

RestraintText::RestraintText(const RestraintText& other) {
  if (other.HoldsTexts()) {
    HoldTexts(new Texts(other.texts()));
  } else {
    inlineCode_ = other.inlineCode_;
  }
}

RestraintText& RestraintText::operator=(const RestraintText& other) {
  if (this != &other) *this = RestraintText(other);
  return *this;
}

RestraintText& RestraintText::operator=(RestraintText&& other) noexcept {
  if (this != &other) {
    ReleaseTexts();
    inlineCode_ = std::move(other.inlineCode_);
  }
  return *this;
}

void RestraintText::SetText(FieldText Texts::*text, std::string_view value) {
  if (!HoldsTexts()) {
    // Only the spring constant can be empty here, and it is empty already.
    if (value.empty()) return;
    // `value` may be the inline code, which the block's address replaces.
    auto* texts = new Texts{inlineCode_, {}};
    texts->*text = value;
    HoldTexts(texts);
    return;
  }
  texts().*text = value;
  InlineWhereItFits();
}

void RestraintText::InlineWhereItFits() {
  const Texts& held = texts();
  if (!held.springConstant.empty() || held.code.size() > FieldText::kInlineCapacity) return;
  FieldText code = held.code;
  ReleaseTexts();
  inlineCode_ = std::move(code);
}

void RestraintText::ReleaseTexts() {
  if (!HoldsTexts()) return;
  delete &texts();
  inlineCode_.word_ = FieldText::kEmpty;
}
