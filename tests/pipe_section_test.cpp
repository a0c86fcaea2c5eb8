#include "hydraulics/pipe_section.h"

#include <gtest/gtest.h>

#include "exact_double.h"
#include "hydraulics/fault.h"

namespace culverts {
namespace {

using testing_support::fixedText;
using testing_support::sameBits;

CulvertInput pipeOf(double diameterInches) {
  CulvertInput input;
  input.diameter = diameterInches;
  return input;
}

TEST(PipeSection, ThirtySixInchPipe) {
  const PipeSection section = derivePipeSection(pipeOf(36));
  EXPECT_TRUE(sameBits(section.diameterFt, 3));
  EXPECT_EQ(fixedText(section.area, 10), "7.0685834715");
  EXPECT_TRUE(sameBits(section.area, 0x1.c463abedc8dfap+2));
  EXPECT_TRUE(sameBits(section.perimeter, 0x1.2d97c7f3db3fcp+3));
  EXPECT_TRUE(sameBits(section.hydraulicRadius, 0.75));
}

// The radius is area / perimeter, so their rounding carries into it: for 15 in it lands one bit
// below diameterFt / 4 = 0.3125.
TEST(PipeSection, RadiusAreaOverPerimeter) {
  const PipeSection section = derivePipeSection(pipeOf(15));
  EXPECT_TRUE(sameBits(section.diameterFt, 1.25));
  EXPECT_TRUE(sameBits(section.area, 0x1.3a28c59e04626p+0));
  EXPECT_TRUE(sameBits(section.perimeter, 0x1.f6a7a2966d6a4p+1));
  EXPECT_TRUE(sameBits(section.hydraulicRadius, 0x1.3ffffffffffffp-2));
}

// A negative diameter passes here: the area stays positive, the perimeter and the radius turn
// negative, and the fault comes later, at the fractional power of the radius.
TEST(PipeSection, NegativeDiameter) {
  const PipeSection section = derivePipeSection(pipeOf(-36));
  EXPECT_TRUE(sameBits(section.diameterFt, -3));
  EXPECT_TRUE(sameBits(section.area, 0x1.c463abedc8dfap+2));
  EXPECT_TRUE(sameBits(section.perimeter, -0x1.2d97c7f3db3fcp+3));
  EXPECT_TRUE(sameBits(section.hydraulicRadius, -0.75));
}

struct SectionFault {
  double diameter;
  const char* report;
  const char* kind;
};

// A diameter with no section or too large a section faults.
TEST(PipeSection, NoOrHugeSectionFaults) {
  const SectionFault cases[] = {
      {0, "arithmetic fault: diameter 0 gives no pipe section (division by zero)",
       "division by zero"},
      {-0.0, "arithmetic fault: diameter 0 gives no pipe section (division by zero)",
       "division by zero"},
      {1e308, "arithmetic fault: diameter 1e+308 is too large (result too large for a double)",
       "result too large for a double"},
      // diameterFt is finite, its square is not.
      {1e160, "arithmetic fault: diameter 1e+160 is too large (result too large for a double)",
       "result too large for a double"},
  };
  for (const SectionFault& c : cases) {
    SCOPED_TRACE(c.diameter);
    try {
      derivePipeSection(pipeOf(c.diameter));
      ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
      EXPECT_STREQ(fault.what(), c.report);
      EXPECT_EQ(fault.kind(), c.kind);
    }
  }
}

}  // namespace
}  // namespace culverts
