// A member's type, section number and foundation texts are held byte for
// byte, whether the section number is held inline with a type told by the word
// or the four texts stand in a block, through setting and clearing, copies,
// moves and comparisons.
#include "model/member_kind_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/value_semantics.h"

namespace {

// One member's four texts, in the order the MemberKindText constructor takes them. They are
// std::string so that a NUL inside a text counts as a byte, and a braced list that stops early
// leaves the remaining texts empty.
struct KindCase {
  std::string type;
  std::string section;
  std::string foundationWidth;
  std::string subgradeModulus;
};

// Every type the word tells and others, short and long texts, empty ones,
// code page 437 bytes and a NUL.
const std::vector<KindCase> kCases = {
    {"T", "1", "", ""},
    {"T", "1234567", "", ""},
    {"T", "12345678", "", ""},
    {"W", "2", ".8", "3"},
    {"W", "2", "", ""},
    {"t", "", "", ""},
    {"w", "\x8a", "", ""},
    {"", "", "", ""},
    {"T", "3", "0.5", ""},
    {"T", "", "", "K1234567"},
    {"X", "1", "", ""},
    {"TIPO LUNGO", "SEZIONE LUNGA", "", ""},
    {"w", "7", "1234567", "12345678"},
    {std::string("W\0x", 3), std::string("1\0", 2), "\x8a\x82", " 0,8 \""},
};

MemberKindText KindOf(const KindCase& texts) {
  return MemberKindText(texts.type, texts.section, texts.foundationWidth, texts.subgradeModulus);
}

// Compares whole views, length included, so the three bytes of "W\0x" must all come back and not
// just the "W" before the NUL.
void ExpectHolds(const MemberKindText& kind, const KindCase& texts) {
  EXPECT_EQ(kind.type().view(), texts.type);
  EXPECT_EQ(kind.section().view(), texts.section);
  EXPECT_EQ(kind.foundationWidth().view(), texts.foundationWidth);
  EXPECT_EQ(kind.subgradeModulus().view(), texts.subgradeModulus);
}

// Brings each case about by four routes: the constructor, setters from an empty value in reverse
// order, setters over four long texts, and setters over a short type and section. The result must
// depend only on the texts set last.
TEST(MemberKindTextTest, HoldsEveryTextByteForByteHoweverItIsSet) {
  for (const KindCase& texts : kCases) {
    SCOPED_TRACE(texts.type + "," + texts.section + "," + texts.foundationWidth + "," + texts.subgradeModulus);
    ExpectHolds(KindOf(texts), texts);
    // Here the foundation is set while type and section are still empty, so both must later be
    // added without disturbing it.
    MemberKindText foundationFirst;
    foundationFirst.SetSubgradeModulus(texts.subgradeModulus);
    foundationFirst.SetFoundationWidth(texts.foundationWidth);
    foundationFirst.SetSection(texts.section);
    foundationFirst.SetType(texts.type);
    ExpectHolds(foundationFirst, texts);
    // Each text set over another held before, the type last and first.
    MemberKindText retyped("TIPO LUNGO", "SEZIONE LUNGA", "LARGHEZZA", "MODULO");
    // All four old texts are non-empty, so a case with empty ones shows that setting "" replaces a
    // text rather than leaving it.
    retyped.SetType(texts.type);
    retyped.SetSection(texts.section);
    retyped.SetFoundationWidth(texts.foundationWidth);
    retyped.SetSubgradeModulus(texts.subgradeModulus);
    ExpectHolds(retyped, texts);
    // The section changes while the type is still "W", then the type changes under the new
    // section, which for one case is the eight characters "12345678".
    MemberKindText sectionFirst("W", "9");
    sectionFirst.SetSection(texts.section);
    sectionFirst.SetType(texts.type);
    sectionFirst.SetFoundationWidth(texts.foundationWidth);
    sectionFirst.SetSubgradeModulus(texts.subgradeModulus);
    ExpectHolds(sectionFirst, texts);
  }
  ExpectHolds(MemberKindText(), {});
}

TEST(MemberKindTextTest, AFoundationSetThenClearedLeavesTheTypeAsItWas) {
  for (const KindCase& texts : kCases) {
    SCOPED_TRACE(texts.type);
    // The case's own foundation is left out, so the one set and cleared below is the only one this
    // value ever has.
    MemberKindText kind(texts.type, texts.section);
    kind.SetFoundationWidth("0.8");
    kind.SetSubgradeModulus("UN MODULO LUNGO");
    ExpectHolds(kind, {texts.type, texts.section, "0.8", "UN MODULO LUNGO"});
    kind.SetFoundationWidth("");
    ExpectHolds(kind, {texts.type, texts.section, "", "UN MODULO LUNGO"});
    kind.SetSubgradeModulus("");
    ExpectHolds(kind, {texts.type, texts.section, "", ""});
    // Equality must not depend on history: a value that once held a foundation equals one that
    // never did.
    EXPECT_EQ(kind, MemberKindText(texts.type, texts.section));

    MemberKindText cleared = KindOf(texts);
    cleared.ClearFoundation();
    ExpectHolds(cleared, {texts.type, texts.section, "", ""});
  }
}

// Each argument is read from the object being changed, so a setter that overwrote its storage
// before it had finished reading would spoil the text.
TEST(MemberKindTextTest, ATextMayBeSetFromTheValueItself) {
  MemberKindText kind("W", "12");
  kind.SetFoundationWidth(kind.section());
  kind.SetSubgradeModulus(kind.type());
  ExpectHolds(kind, {"W", "12", "12", "W"});
  kind.SetFoundationWidth("");
  kind.SetSubgradeModulus("");
  kind.SetType(kind.type());
  kind.SetSection(kind.section());
  ExpectHolds(kind, {"W", "12", "", ""});
  kind.SetType(kind.section());
  ExpectHolds(kind, {"12", "12", "", ""});
  MemberKindText inlineSection("T", "1234567");
  inlineSection.SetFoundationWidth(inlineSection.section());
  ExpectHolds(inlineSection, {"T", "1234567", "1234567", ""});
  // The foundation text passes to the type and from there to the section; both must outlive the
  // clearing of the text they came from.
  MemberKindText longer("", "", "TESTO DI FONDAZIONE");
  longer.SetType(longer.foundationWidth());
  longer.SetSection(longer.type());
  longer.ClearFoundation();
  ExpectHolds(longer, {"TESTO DI FONDAZIONE", "TESTO DI FONDAZIONE", "", ""});
}

TEST(MemberKindTextTest, CopiesMovesAndComparisonsBetweenAnyTwoKinds) {
  ExpectCopiesMovesAndComparisons(
      kCases, KindOf, ExpectHolds,
      [](const KindCase& c) { return c.type + "," + c.section + "," + c.foundationWidth + "," + c.subgradeModulus; },
      [](const KindCase& a, const KindCase& b) {
        // The expected equality is worked out on the plain strings, independently of
        // MemberKindText: "W", "2" with ".8", "3" must differ from "W", "2" without a foundation.
        return a.type == b.type && a.section == b.section && a.foundationWidth == b.foundationWidth &&
               a.subgradeModulus == b.subgradeModulus;
      });
}

}  // namespace
