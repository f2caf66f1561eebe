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
#include <string_view>

#include "model/field_text.h"
#include "model/one_word_texts.h"

class RestraintText {
 public:
  RestraintText() = default;
  RestraintText(std::string_view code, std::string_view springConstant = {});

  const FieldText& code() const { return word_.HoldsTexts() ? word_.texts().code : word_.inlineText(); }
  const FieldText& springConstant() const { return word_.HoldsTexts() ? word_.texts().springConstant : kNoText; }

  // Each text may be a part of this very value: it is copied before the old goes.
  void SetCode(std::string_view code) {
    if (!word_.HoldsTexts() && code.size() <= FieldText::kInlineCapacity) {
      word_.HoldInline(code, 0);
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

  void SetText(FieldText Texts::*text, std::string_view value);
  // Back to the code held inline where the block holds nothing else.
  void InlineWhereItFits();

  OneWordTexts<Texts> word_;
};
static_assert(sizeof(RestraintText) == sizeof(FieldText));
