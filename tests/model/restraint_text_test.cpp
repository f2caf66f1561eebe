// A node's restraint code and spring constant are held byte for byte, whether
// the code alone is held inline or the two texts stand in a block, through
// setting and clearing, copies, moves and comparisons.
#include "model/restraint_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/value_semantics.h"

namespace {

// Holds std::string rather than C strings so that the NUL inside "C\0x" counts as one of its three
// bytes; an empty pair of braces stands for two empty texts.
struct RestraintCase {
  std::string code;
  std::string springConstant;
};

// Short and long texts, empty ones, code page 437 bytes and a NUL.
const std::vector<RestraintCase> kCases = {
    {"111", ""},    {"11C", "25000"},       {"", ""},           {"0C1", "12345678"},
    {"1234567", ""}, {"CODICE LUNGO", ""},  {"", "1200"},       {std::string("C\0x", 3), " 0,8 \"\x8a"},
};

RestraintText RestraintOf(const RestraintCase& texts) { return RestraintText(texts.code, texts.springConstant); }

void ExpectHolds(const RestraintText& restraint, const RestraintCase& texts) {
  EXPECT_EQ(restraint.code().view(), texts.code);
  EXPECT_EQ(restraint.springConstant().view(), texts.springConstant);
}

TEST(RestraintTextTest, HoldsEveryTextByteForByteHoweverItIsSet) {
  for (const RestraintCase& texts : kCases) {
    SCOPED_TRACE(texts.code + "," + texts.springConstant);
    ExpectHolds(RestraintOf(texts), texts);
    // The spring constant goes in first here, so the code has to join a restraint that already
    // holds one without disturbing it.
    RestraintText springFirst;
    springFirst.SetSpringConstant(texts.springConstant);
    springFirst.SetCode(texts.code);
    ExpectHolds(springFirst, texts);
    // Both texts start out filled, so each setter has to replace, not add: for {"111", ""} the
    // code shrinks from 12 bytes to 3 and the spring constant goes away.
    RestraintText overLong("CODICE LUNGO", "COSTANTE LUNGA");
    overLong.SetCode(texts.code);
    overLong.SetSpringConstant(texts.springConstant);
    ExpectHolds(overLong, texts);
  }
  ExpectHolds(RestraintText(), {});
}

TEST(RestraintTextTest, ASpringConstantSetThenClearedLeavesTheCodeAsItWas) {
  for (const RestraintCase& texts : kCases) {
    SCOPED_TRACE(texts.code);
    RestraintText restraint(texts.code);
    restraint.SetSpringConstant("UNA COSTANTE LUNGA");
    ExpectHolds(restraint, {texts.code, "UNA COSTANTE LUNGA"});
    restraint.SetSpringConstant("");
    ExpectHolds(restraint, {texts.code, ""});
    // Equality must depend on the texts alone, not on a spring constant held earlier.
    EXPECT_EQ(restraint, RestraintText(texts.code));
  }
}

TEST(RestraintTextTest, ATextMayBeSetFromTheValueItself) {
  RestraintText restraint("C11");
  // The argument comes from the object being changed, so the setter must not lose those bytes
  // before it has taken them.
  restraint.SetSpringConstant(restraint.code());
  ExpectHolds(restraint, {"C11", "C11"});
  restraint.SetSpringConstant("");
  restraint.SetCode(restraint.code());
  ExpectHolds(restraint, {"C11", ""});
  // The same with a text of 20 bytes; clearing the spring constant afterwards shows that the code
  // has its own copy.
  RestraintText longer("", "COSTANTE DEL VINCOLO");
  longer.SetCode(longer.springConstant());
  longer.SetSpringConstant("");
  ExpectHolds(longer, {"COSTANTE DEL VINCOLO", ""});
}

TEST(RestraintTextTest, CopiesMovesAndComparisonsBetweenAnyTwoRestraints) {
  ExpectCopiesMovesAndComparisons(
      kCases, RestraintOf, ExpectHolds, [](const RestraintCase& c) { return c.code + "," + c.springConstant; },
      [](const RestraintCase& a, const RestraintCase& b) {
        // The expected equality comes from the plain strings, independent of RestraintText's own
        // comparison.
        return a.code == b.code && a.springConstant == b.springConstant;
      });
}

}  // namespace
