#include "model/restraint_text.h"

const FieldText RestraintText::kNoText;

RestraintText::RestraintText(std::string_view code, std::string_view springConstant) {
  SetCode(code);
  SetSpringConstant(springConstant);
}

void RestraintText::SetText(FieldText Texts::*text, std::string_view value) {
  if (!word_.HoldsTexts()) {
    // Only the spring constant can be empty here, and it is empty already.
    if (value.empty()) return;
    // `value` may be the inline code, which the block's address replaces.
    auto* texts = new Texts{word_.inlineText(), {}};
    texts->*text = value;
    word_.Hold(texts);
    return;
  }
  word_.texts().*text = value;
  InlineWhereItFits();
}

void RestraintText::InlineWhereItFits() {
  const Texts& held = word_.texts();
  if (!held.springConstant.empty() || held.code.size() > FieldText::kInlineCapacity) return;
  word_.HoldInline(held.code, 0);
}
