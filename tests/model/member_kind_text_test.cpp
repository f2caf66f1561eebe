// A member's type and foundation texts are held byte for byte, whether the
// type alone is held inline or the three texts stand in a block, through
// setting and clearing, copies, moves and comparisons.
#include "model/member_kind_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct KindCase {
  std::string type;
  std::string foundationWidth;
  std::string subgradeModulus;
};

// Short and long texts, empty ones, code page 437 bytes and a NUL.
const std::vector<KindCase> kCases = {
    {"T", "", ""},
    {"W", ".8", "3"},
    {"", "", ""},
    {"T", "0.5", ""},
    {"T", "", "K1234567"},
    {"TIPO LUNGO", "", ""},
    {"w", "1234567", "12345678"},
    {std::string("W\0x", 3), "\x8a\x82", " 0,8 \""},
};

MemberKindText KindOf(const KindCase& texts) {
  return MemberKindText(texts.type, texts.foundationWidth, texts.subgradeModulus);
}

void ExpectHolds(const MemberKindText& kind, const KindCase& texts) {
  EXPECT_EQ(kind.type().view(), texts.type);
  EXPECT_EQ(kind.foundationWidth().view(), texts.foundationWidth);
  EXPECT_EQ(kind.subgradeModulus().view(), texts.subgradeModulus);
}

TEST(MemberKindTextTest, HoldsEveryTextByteForByteHoweverItIsSet) {
  for (const KindCase& texts : kCases) {
    SCOPED_TRACE(texts.type + "," + texts.foundationWidth + "," + texts.subgradeModulus);
    ExpectHolds(KindOf(texts), texts);
    MemberKindText foundationFirst;
    foundationFirst.SetSubgradeModulus(texts.subgradeModulus);
    foundationFirst.SetFoundationWidth(texts.foundationWidth);
    foundationFirst.SetType(texts.type);
    ExpectHolds(foundationFirst, texts);
  }
  ExpectHolds(MemberKindText(), {});
}

TEST(MemberKindTextTest, AFoundationSetThenClearedLeavesTheTypeAsItWas) {
  for (const KindCase& texts : kCases) {
    SCOPED_TRACE(texts.type);
    MemberKindText kind(texts.type);
    kind.SetFoundationWidth("0.8");
    kind.SetSubgradeModulus("UN MODULO LUNGO");
    ExpectHolds(kind, {texts.type, "0.8", "UN MODULO LUNGO"});
    kind.SetFoundationWidth("");
    ExpectHolds(kind, {texts.type, "", "UN MODULO LUNGO"});
    kind.SetSubgradeModulus("");
    ExpectHolds(kind, {texts.type, "", ""});
    EXPECT_EQ(kind, MemberKindText(texts.type));

    MemberKindText cleared = KindOf(texts);
    cleared.ClearFoundation();
    ExpectHolds(cleared, {texts.type, "", ""});
  }
}

TEST(MemberKindTextTest, ATextMayBeSetFromTheValueItself) {
  MemberKindText kind("W");
  kind.SetFoundationWidth(kind.type());
  kind.SetSubgradeModulus(kind.foundationWidth());
  ExpectHolds(kind, {"W", "W", "W"});
  kind.SetFoundationWidth("");
  kind.SetSubgradeModulus("");
  kind.SetType(kind.type());
  ExpectHolds(kind, {"W", "", ""});
  MemberKindText longer("", "TESTO DI FONDAZIONE");
  longer.SetType(longer.foundationWidth());
  longer.ClearFoundation();
  ExpectHolds(longer, {"TESTO DI FONDAZIONE", "", ""});
}

TEST(MemberKindTextTest, CopiesMovesAndComparisonsBetweenAnyTwoKinds) {
  for (const KindCase& from : kCases) {
    for (const KindCase& to : kCases) {
      SCOPED_TRACE(from.type + "," + from.foundationWidth + " -> " + to.type + "," + to.foundationWidth);
      const MemberKindText source = KindOf(from);
      const bool same = from.type == to.type && from.foundationWidth == to.foundationWidth &&
                        from.subgradeModulus == to.subgradeModulus;
      EXPECT_EQ(source == KindOf(to), same);

      MemberKindText copied = KindOf(to);
      copied = source;
      ExpectHolds(copied, from);
      ExpectHolds(source, from);

      MemberKindText moving = KindOf(from);
      MemberKindText moved = KindOf(to);
      moved = std::move(moving);
      ExpectHolds(moved, from);
      MemberKindText movedInto(std::move(moved));
      ExpectHolds(movedInto, from);
      EXPECT_EQ(movedInto, source);
    }
    MemberKindText self = KindOf(from);
    self = *&self;
    ExpectHolds(self, from);
  }
}

}  // namespace
