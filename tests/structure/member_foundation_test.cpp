// The foundation of each member, looked up in the frame by the member's
// number: only a "W" member with a positive width and subgrade modulus has
// one, wherever it stands among the members.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/sample_frames.h"
#include "structure/numeric_frame.h"

namespace {

struct MemberText {
  std::string type;
  std::string width;
  std::string subgrade;
};

// A member's expected moduli in kN/m per metre and kN/m³; none for no foundation.
struct Moduli {
  double foundation = 0;
  double subgrade = 0;
};

struct FoundationCase {
  const char* name;
  std::vector<MemberText> members;
  std::vector<std::optional<Moduli>> expected;
};

NumericFrame FrameOf(const std::vector<MemberText>& members) {
  FrameModel model = SampleFrame();
  model.members.Clear();
  for (const MemberText& member : members)
    model.members.Append({"1", "2", member.type, "1", member.width, member.subgrade});
  return BuildNumericFrame(model);
}

const std::vector<FoundationCase> kCases{
    {"no foundation in the frame", {{"T", "", ""}, {"T", "", ""}}, {std::nullopt, std::nullopt}},
    {"the first and the last on a foundation",
     {{"W", ".5", "2"}, {"T", "", ""}, {"T", "", ""}, {"W", "1", "4"}},
     {Moduli{1000, 2000}, std::nullopt, std::nullopt, Moduli{4000, 4000}}},
    {"one in the middle", {{"T", "", ""}, {"W", ".80", "3"}, {"T", "", ""}}, {std::nullopt, Moduli{2400, 3000}, std::nullopt}},
    {"a W without a positive width or subgrade has none",
     {{"W", "", "3"}, {"W", "-1", "3"}, {"W", "2", "0"}, {"W", "2", "1"}},
     {std::nullopt, std::nullopt, std::nullopt, Moduli{2000, 1000}}},
    {"a T keeps no moduli it was given", {{"T", "1", "3"}, {"W", "1", "3"}}, {std::nullopt, Moduli{3000, 3000}}},
};

TEST(MemberFoundation, EveryMemberLooksUpItsOwnModuli) {
  for (const FoundationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const NumericFrame frame = FrameOf(c.members);
    ASSERT_EQ(frame.memberCount(), static_cast<int>(c.expected.size()));
    for (int i = 1; i <= frame.memberCount(); ++i) {
      SCOPED_TRACE("member " + std::to_string(i));
      const std::optional<Moduli>& expected = c.expected[static_cast<std::size_t>(i - 1)];
      const MemberFoundation* foundation = frame.FoundationOf(i);
      ASSERT_EQ(foundation != nullptr, expected.has_value());
      if (!foundation) continue;
      EXPECT_NEAR(foundation->foundationModulus, expected->foundation, 1e-9);
      EXPECT_NEAR(foundation->subgradeModulus, expected->subgrade, 1e-9);
    }
  }
}

}  // namespace
