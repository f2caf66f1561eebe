// The numbers the element is built from, against their closed forms: section
// properties in m², m⁴ and the moduli in kN/m², from the file's own units.
#include "structure/numeric_frame.h"

#include <gtest/gtest.h>

#include "model/sample_frames.h"

namespace {

// Section 1 is a rectangle of base .30 and height .50; section 2 is generic
// (area .0125, shear area .0104, inertia .000156).
TEST(NumericFrame, SectionPropertiesOfARectangleAndOfAGenericSection) {
  const NumericFrame frame = BuildNumericFrame(SampleFrame());
  ASSERT_EQ(frame.sectionCount(), 2);
  ASSERT_TRUE(frame.section(1).properties && frame.section(2).properties);
  const SectionProperties& rectangle = *frame.section(1).properties;
  EXPECT_TRUE(frame.section(1).rectangular);
  EXPECT_NEAR(rectangle.area, 0.30 * 0.50, 1e-15);
  EXPECT_NEAR(rectangle.shearArea, 0.30 * 0.50 / 1.2, 1e-15);
  EXPECT_NEAR(rectangle.inertia, 0.30 * 0.50 * 0.50 * 0.50 / 12, 1e-15);  // b·h³/12: bending about the base
  const SectionProperties& generic = *frame.section(2).properties;
  EXPECT_FALSE(frame.section(2).rectangular);
  EXPECT_NEAR(generic.area, 0.0125, 1e-15);
  EXPECT_NEAR(generic.shearArea, 0.0104, 1e-15);
  EXPECT_NEAR(generic.inertia, 0.000156, 1e-15);
}

// E = 21000 N/mm² = 21000 × 10⁶ N/m² = 2.1 × 10⁷ kN/m²; the foundation of
// member 2, .80 m wide on 3 N/cm³ = 3000 kN/m³, gives 2400 kN/m per metre.
TEST(NumericFrame, ModuliInKilonewtonsAndMetres) {
  const NumericFrame frame = BuildNumericFrame(SampleFrame());
  ASSERT_TRUE(frame.elasticModulus);
  EXPECT_NEAR(*frame.elasticModulus, 2.1e7, 1e-6);
  ASSERT_EQ(frame.memberCount(), 2);
  EXPECT_FALSE(frame.FoundationOf(1));
  ASSERT_TRUE(frame.FoundationOf(2));
  EXPECT_NEAR(frame.FoundationOf(2)->foundationModulus, 2400, 1e-9);
}

}  // namespace
