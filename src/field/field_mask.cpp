/*
 * Turns a field's mask into the set of bytes the field admits and two rules for converting typed
 * keys, and makes key texts capital.
 */
#include "field/field_mask.h"

#include <utility>

#include "console/cp437.h"

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kSmallLetters = "abcdefghijklmnopqrstuvwxyz";

// "!/()?'+*°.,:;- ": the degree sign is code page 437 byte 248.
const std::string& PunctuationClass() {
  // Converted on the first call and kept from then on, so the reference handed out stays valid.
  static const std::string kPunctuation = Cp437("!/()?'+*°.,:;- ");
  return kPunctuation;
}

bool Names(std::string_view classPart, char classLetter) {
  return classPart.find(classLetter) != std::string_view::npos;
}

}  // namespace

FieldMask ParseFieldMask(std::string_view mask) {
  // Letters behind the backslash name no class: "1\A" admits the digits and the letter A, without
  // the conversion to capitals.
  const std::size_t backslash = mask.find('\\');
  const std::string_view classPart = mask.substr(0, backslash);
  const std::string_view literalPart =
      backslash == std::string_view::npos ? std::string_view() : mask.substr(backslash + 1);

  FieldMask result;
  const bool smallLetters = Names(classPart, 'a');
  if (Names(classPart, '1')) result.admitted += kDigits;
  if (Names(classPart, 'A')) {
    result.admitted += kCapitals;
    result.upperCase = true;
  }
  if (Names(classPart, 'a')) {
    result.admitted += kCapitals;
    result.admitted += kSmallLetters;
  }
  if (Names(classPart, 'S') || Names(classPart, 's')) result.admitted += PunctuationClass();
  result.admitted += literalPart;
  // Worked out after the literals are in, as the point may come from either part: "1s" has it from
  // the punctuation, "1\." from the literal.
  result.decimalComma = !smallLetters && result.Admits('0') && result.Admits('.');
  return result;
}

std::string UpperCaseKey(std::string key) { return Capitals(std::move(key)); }
