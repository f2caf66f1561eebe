// The compact optionals behave as std::optional does for every kind the
// numeric frame holds, and the value each keeps for "none" is never one that
// reading a frame gives.
#include "structure/compact_optional.h"

#include <gtest/gtest.h>

#include "structure/numeric_frame.h"

namespace {

// For each kind: two distinct real values.
template <typename Optional>
struct Samples;
template <>
struct Samples<OptionalRecord> {
  static int one() { return 1; }
  static int other() { return 7; }
};
template <>
struct Samples<OptionalNumber> {
  // Both samples are finite doubles, since a NaN would fail the equality checks in the tests
  // below.
  static double one() { return 2.5e7; }
  static double other() { return -0.0; }  // a number too, though no positive one
};
template <>
struct Samples<OptionalPoint> {
  // The origin is a real point, so coordinates of zero must not read as empty.
  static Point one() { return {0, 0}; }
  static Point other() { return {-3.5, 12}; }
};
template <>
struct Samples<OptionalEnum<MemberKind>> {
  static MemberKind one() { return MemberKind::beam; }
  static MemberKind other() { return MemberKind::winkler; }
};
template <>
struct Samples<OptionalSectionProperties> {
  // The first and last values fit a rectangle of 0.3 x 0.5 m: area 0.3·0.5 = 0.15 and inertia
  // 0.3·0.5³/12 = 0.003125.
  static SectionProperties one() { return {0.15, 0.125, 0.003125}; }
  static SectionProperties other() { return {0.0125, 0.0104, 0.000156}; }
};

// Runs one set of tests over every type in Kinds. A kind added there needs a Samples
// specialisation whose two values differ, because the tests tell a stored value from a fallback or
// an overwritten one by comparing them.
template <typename Optional>
class CompactOptionalTest : public ::testing::Test {
 protected:
  using Value = typename Optional::value_type;
  static Value one() { return Samples<Optional>::one(); }
  static Value other() { return Samples<Optional>::other(); }
};

using Kinds = ::testing::Types<OptionalRecord, OptionalNumber, OptionalPoint, OptionalEnum<MemberKind>,
                               OptionalSectionProperties>;
TYPED_TEST_SUITE(CompactOptionalTest, Kinds);

TYPED_TEST(CompactOptionalTest, TakesNoMoreRoomThanItsValue) {
  // Equal sizes leave no room for a separate flag: emptiness has to be encoded in the value's own
  // bytes.
  EXPECT_EQ(sizeof(TypeParam), sizeof(typename TypeParam::value_type));
}

TYPED_TEST(CompactOptionalTest, EmptyAsMadeAndFromNullopt) {
  const std::optional<typename TypeParam::value_type> none;
  for (const TypeParam& empty : {TypeParam{}, TypeParam{std::nullopt}, TypeParam{none}}) {
    EXPECT_FALSE(empty.has_value());
    EXPECT_FALSE(static_cast<bool>(empty));
    EXPECT_TRUE(empty == std::nullopt);
    EXPECT_FALSE(empty == this->one());
    // Two empties must be equal even where the stored pattern is unequal to itself, as a NaN is,
    // so comparing the raw values would not do.
    EXPECT_TRUE(empty == TypeParam{});
    EXPECT_FALSE(empty == TypeParam{this->one()});
    EXPECT_TRUE(empty.value_or(this->other()) == this->other());
    EXPECT_THROW((void)empty.value(), std::bad_optional_access);
    EXPECT_EQ(empty.asOptional(), std::nullopt);
  }
}

TYPED_TEST(CompactOptionalTest, FilledFromAValueAndFromAnOptional) {
  // The second form deduces std::optional<value_type> from the sample, so it goes through the
  // conversion from a filled std::optional.
  for (const TypeParam& filled : {TypeParam{this->one()}, TypeParam{std::optional{this->one()}}}) {
    EXPECT_TRUE(filled.has_value());
    EXPECT_TRUE(static_cast<bool>(filled));
    EXPECT_TRUE(*filled == this->one());
    EXPECT_TRUE(filled.value() == this->one());
    EXPECT_TRUE(filled.value_or(this->other()) == this->one());
    EXPECT_TRUE(filled == this->one());
    // The value stands on the left here, so the comparison has to work in both orders.
    EXPECT_TRUE(this->one() == filled);
    EXPECT_TRUE(filled != this->other());
    EXPECT_TRUE(filled != std::nullopt);
    EXPECT_TRUE(filled == TypeParam{this->one()});
    EXPECT_TRUE(filled != TypeParam{this->other()});
    EXPECT_EQ(filled.asOptional(), std::optional{this->one()});
  }
}

TYPED_TEST(CompactOptionalTest, AssignedAValueThenNone) {
  TypeParam optional;
  optional = this->other();
  // Stops the test here if the assignment left it empty, before the dereference below.
  ASSERT_TRUE(optional.has_value());
  EXPECT_TRUE(*optional == this->other());
  optional = this->one();
  EXPECT_TRUE(optional == this->one());
  optional = std::nullopt;
  EXPECT_FALSE(optional.has_value());
  // Filled again so that reset() has a value to clear; after the nullopt above it would pass
  // without doing anything.
  optional = this->one();
  optional.reset();
  EXPECT_TRUE(optional == std::nullopt);
}

TEST(CompactOptional, ArrowReachesTheValue) {
  const OptionalPoint point = Point{1.5, -2};
  EXPECT_EQ(point->x, 1.5);
  EXPECT_EQ(point->y, -2);
  OptionalSectionProperties properties = SectionProperties{0.15, 0.125, 0.003125};
  // Writing through the arrow must change the stored value, not a copy: value() then gives 0.5 in
  // place of 0.003125.
  properties->inertia = 0.5;
  EXPECT_EQ(properties.value().inertia, 0.5);
}

// What stands for none is never read from a file: no text is a NaN number,
// record 0 is no reference, and a section or a spring is read only when its
// values are positive.
TEST(CompactOptional, NoneIsNeverAValueReadFromAFrame) {
  // A text passes if it gives no number or a finite one, so "0" and "-0" may do either. 1e999 is
  // beyond the largest double, about 1.8e308, and must not come back as infinity.
  for (const char* text : {"nan", "NaN", "-nan", "inf", "-inf", "1e999", "0", "-0"}) {
    const std::optional<double> number = NumberValue(text);
    EXPECT_FALSE(number && std::isnan(*number)) << text;
    EXPECT_FALSE(number && !std::isfinite(*number)) << text;
  }
  for (const char* text : {"0", "00", "0.0", "-0"}) EXPECT_EQ(ReferencedRecord(text, 5), std::nullopt) << text;
  EXPECT_EQ(ReferencedRecord(0.0F, 5), std::nullopt);
  // One unreadable coordinate is enough to leave the node without a point, though the other is a
  // plain 1.
  EXPECT_EQ(NodePoint(Node{"nan", "1", "000", ""}), std::nullopt);
}

}  // namespace
