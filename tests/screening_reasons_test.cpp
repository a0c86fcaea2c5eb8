#include "screening/reason_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "hydraulics/fault.h"

namespace culverts {
namespace {

// The words of a failed criterion: the value at 3 significant digits, or at as many more as it
// takes for its text to read beyond the bound, never as the bound itself or on its other side.
// Each text worked out by hand from the values' decimal expansions.
TEST(ScreeningReasons, FailureTexts) {
  const struct {
    const Criterion& criterion;
    double value;
    double bound;
    double flow;
    const char* reason;
  } cases[] = {
      {kHwOverDCriterion, 1.6234, 1.5, 180, "hw/d 1.62 > 1.5 at 180 cfs"},
      {kHwOverDCriterion, 1.5000000001, 1.5, 180, "hw/d 1.5000000001 > 1.5 at 180 cfs"},
      // The double just above 1.5 takes all 17 digits.
      {kHwOverDCriterion, std::nextafter(1.5, 2.0), 1.5, 37.5,
       "hw/d 1.5000000000000002 > 1.5 at 37.5 cfs"},
      // "1.23" would read below the bound; "1.235" reads above it.
      {kHwOverDCriterion, 1.2346, 1.23456, 50, "hw/d 1.235 > 1.23456 at 50 cfs"},
      {kHwOverDCriterion, 1.004, 1, 50, "hw/d 1.004 > 1 at 50 cfs"},
      {kFreeboardCriterion, 0.4236, 1, 180, "freeboard 0.424 ft < 1 ft at 180 cfs"},
      {kFreeboardCriterion, 0.99999, 1, 180, "freeboard 0.99999 ft < 1 ft at 180 cfs"},
      {kFreeboardCriterion, -4.469958095400926, 0, 180, "freeboard -4.47 ft < 0 ft at 180 cfs"},
      {kFreeboardCriterion, -0.0001234, 0, 0.25, "freeboard -0.000123 ft < 0 ft at 0.25 cfs"},
      // 10.05 is a little above 10.05 as a double, and rounds up.
      {kOutletVelocityCriterion, 10.05, 10, 100, "outlet velocity 10.1 ft/s > 10 ft/s at 100 cfs"},
      {kOutletVelocityCriterion, 10.04, 10, 100, "outlet velocity 10.04 ft/s > 10 ft/s at 100 cfs"},
      // A flow as its shortest exact text, as the tables give it.
      {kOutletVelocityCriterion, 12.5, 10, 0.1 + 0.2,
       "outlet velocity 12.5 ft/s > 10 ft/s at 0.30000000000000004 cfs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ASSERT_TRUE(failsBound(c.criterion, c.value, c.bound));
    EXPECT_EQ(failureReason(c.criterion, c.value, c.bound, c.flow), c.reason);
  }
}

// On the bound meets a criterion; a step beyond it does not.
TEST(ScreeningReasons, OnTheBoundMeets) {
  EXPECT_FALSE(failsBound(kHwOverDCriterion, 1.5, 1.5));
  EXPECT_TRUE(failsBound(kHwOverDCriterion, std::nextafter(1.5, 2.0), 1.5));
  EXPECT_FALSE(failsBound(kFreeboardCriterion, 1, 1));
  EXPECT_TRUE(failsBound(kFreeboardCriterion, std::nextafter(1.0, 0.0), 1));
  EXPECT_FALSE(failsBound(kOutletVelocityCriterion, 10, 10));
  EXPECT_FALSE(failsBound(kOutletVelocityCriterion, 9, 10));
}

TEST(ScreeningReasons, UnknownAndFault) {
  EXPECT_EQ(unknownReason(kFreeboardCriterion, kFreeboardCriterion.lackedWhy),
            "freeboard unknown: no road");
  EXPECT_EQ(unknownReason(kOutletVelocityCriterion, kOutletVelocityCriterion.lackedWhy),
            "outlet velocity unknown: the orifice method gives none");
  const ArithmeticFault fault("the inlet-control headwater is too large",
                              "result too large for a double");
  EXPECT_EQ(faultReason(fault, 1e200),
            "arithmetic fault: the inlet-control headwater is too large at 1e+200 cfs");
  EXPECT_EQ(faultReason(fault, std::nullopt),
            "arithmetic fault: the inlet-control headwater is too large");
}

}  // namespace
}  // namespace culverts
