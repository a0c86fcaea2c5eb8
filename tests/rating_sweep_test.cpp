#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exact_double.h"
#include "hydraulics/fault.h"
#include "hydraulics/pipe_section.h"
#include "hydraulics/rating_range.h"

namespace culverts {
namespace {

using testing_support::hexFloat;
using testing_support::sameBits;

// Length and coefficients play no part in the range.
CulvertInput culvert(double diameter, double outletInvert, double inletInvert, double tailwater,
                     double step) {
  return {diameter, 100, 0.012, 1.0, 0.6, outletInvert, inletInvert, tailwater, step};
}

RatingRange rangeOf(const CulvertInput& input) {
  return deriveRatingRange(input, derivePipeSection(input));
}

std::vector<double> headwaters(const RatingRange& range) {
  std::vector<double> rated;
  RatingSweep sweep(range);
  while (const std::optional<double> headwater = sweep.next()) {
    rated.push_back(*headwater);
  }
  return rated;
}

void expectSameHeadwaters(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(sameBits(actual[i], expected[i])) << "headwater " << i + 1;
  }
}

// 0.1 is not exact in binary: fifteen additions carry the headwater to 2.5000000000000013, just
// above endElev = 2.5, so the sixteenth elevation is not rated. 1 + 15 x 0.1 would give 2.5
// exactly and rate sixteen.
TEST(Sweep, Diameter12Step01Rates15) {
  const RatingRange range = rangeOf(culvert(12, 0, 0, 0, 0.1));
  EXPECT_TRUE(sameBits(range.startElev, 1));
  EXPECT_TRUE(sameBits(range.endElev, 2.5));
  EXPECT_TRUE(sameBits(range.step, 0.1));
  const std::vector<double> rated = headwaters(range);
  expectSameHeadwaters(rated, {0x1p+0, 0x1.199999999999ap+0, 0x1.3333333333334p+0,
                               0x1.4cccccccccccep+0, 0x1.6666666666668p+0, 0x1.8000000000002p+0,
                               0x1.999999999999cp+0, 0x1.b333333333336p+0, 0x1.cccccccccccdp+0,
                               0x1.e66666666666ap+0, 0x1.0000000000002p+1, 0x1.0cccccccccccfp+1,
                               0x1.199999999999cp+1, 0x1.2666666666669p+1, 0x1.3333333333336p+1});
  EXPECT_TRUE(sameBits(rated.back() + range.step, 0x1.4000000000003p+1));
}

struct EndCase {
  double step;
  double endElev;
  std::size_t rated;
};

// endElev is step x 15, rounded, then plus startElev, rounded: a fused multiply-add rounds once and
// moves the end by a bit, and from -2.5 that changes the number of rows (16 for 0.2, 15 for 0.3).
TEST(Range, EndIs15StepsPlusStart) {
  const EndCase cases[] = {{0.2, 0.5, 15}, {0.3, 2, 16}, {0.7, 8, 16}};
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.step);
    // The crowns lie at -9, below the tailwater -2.5.
    const RatingRange range = rangeOf(culvert(12, -10, -10, -2.5, c.step));
    EXPECT_TRUE(sameBits(range.startElev, -2.5));
    EXPECT_TRUE(sameBits(range.endElev, c.endElev));
    EXPECT_EQ(headwaters(range).size(), c.rated);
  }
}

struct ExactSweep {
  const char* name;
  CulvertInput input;
  double startElev;
  double endElev;
};

void PrintTo(const ExactSweep& c, std::ostream* out) {
  *out << c.name;
}

class ExactSteps : public ::testing::TestWithParam<ExactSweep> {};

// Steps of a power of two on these elevations add without rounding, so every headwater is
// exactly startElev + k x step and all sixteen are rated.
TEST_P(ExactSteps, Rows) {
  const ExactSweep& c = GetParam();
  const RatingRange range = rangeOf(c.input);
  EXPECT_TRUE(sameBits(range.startElev, c.startElev));
  EXPECT_TRUE(sameBits(range.endElev, c.endElev));
  EXPECT_TRUE(sameBits(range.step, c.input.elevIncrement));
  std::vector<double> expected;
  for (int k = 0; k < 16; ++k) {
    expected.push_back(c.startElev + k * c.input.elevIncrement);
  }
  expectSameHeadwaters(headwaters(range), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactSteps,
    ::testing::Values(
        // 24 in, outlet invert 100, inlet invert 101: the inlet crown 103 is the start.
        ExactSweep{"Upward", culvert(24, 100, 101, 0, 0.0625), 103, 103.9375},
        ExactSweep{"Downward", culvert(24, 100, 101, 0, -0.0625), 103, 102.0625},
        ExactSweep{"TailwaterAbove", culvert(24, 100, 101, 110, 0.0625), 110, 110.9375},
        // A zero step reaches the sweep as 1.
        ExactSweep{"StepOfOne", culvert(24, 100, 101, 0, 1), 103, 118},
        ExactSweep{"LevelCulvert", culvert(36, 100, 100, 100, 1), 103, 118}),
    [](const ::testing::TestParamInfo<ExactSweep>& info) { return std::string(info.param.name); });

struct StartCase {
  double tailwater;
  double outletInvert;
  double inletInvert;
  double diameterFt;
  double startElev;
};

// Elevations that tie compare equal, so only the sign of a zero shows which one was kept: a
// candidate replaces the held start only when strictly higher.
TEST(Range, StartHighestTieEarlier) {
  const StartCase cases[] = {
      {0, 100, 101, 2, 103},  // the inlet crown
      {0, 101, 100, 2, 103},  // the outlet crown
      {110, 100, 101, 2, 110},
      // Tailwater -0 against two crowns of +0: the tailwater stays.
      {-0.0, 0, 0, 0, -0.0},
      // Tailwater +0 against two crowns of -0 (-0 + -0): the tailwater stays.
      {0, -0.0, -0.0, -0.0, 0},
      // The outlet crown -0 beats the tailwater; the inlet crown +0 (0 + -0) ties and leaves it.
      {-1, -0.0, 0, -0.0, -0.0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "TW " << hexFloat(c.tailwater) << ", Zo " << hexFloat(c.outletInvert) << ", Zi "
                 << hexFloat(c.inletInvert) << ", D " << hexFloat(c.diameterFt));
    PipeSection section;
    section.diameterFt = c.diameterFt;
    const RatingRange range =
        deriveRatingRange(culvert(0, c.outletInvert, c.inletInvert, c.tailwater, 1), section);
    EXPECT_TRUE(sameBits(range.startElev, c.startElev));
  }
}

// A step too small to move the headwater rates one elevation, and the sweep says where it stalled.
TEST(Sweep, TinyStepRatesOne) {
  for (const double step : {1e-20, -1e-20, 0.0}) {
    SCOPED_TRACE(step);
    const RatingRange range = rangeOf(culvert(24, 100, 101, 0, step));
    EXPECT_TRUE(sameBits(range.endElev, 103));
    RatingSweep sweep(range);
    EXPECT_EQ(sweep.next(), std::optional<double>(103));
    EXPECT_EQ(sweep.stalledAt(), std::nullopt);  // not yet: the step is added for the next one
    EXPECT_EQ(sweep.next(), std::nullopt);
    EXPECT_EQ(sweep.stalledAt(), std::optional<double>(103));
  }
}

// A sweep that ends at its end, or after sixteen, has not stalled.
TEST(Sweep, OtherEndsAreNotStalls) {
  for (const double step : {0.1, 0.0625, 0x1.4p-52}) {
    SCOPED_TRACE(step);
    RatingSweep sweep(rangeOf(culvert(12, 0, 0, 0, step)));
    while (sweep.next()) {
    }
    EXPECT_EQ(sweep.stalledAt(), std::nullopt);
  }
}

// A step of 1.25 units in the last place at 1: each addition rounds down to one unit, so the
// headwaters creep while endElev lies 19 units on, and twenty would fall in the range. The sweep
// stops at sixteen.
TEST(Sweep, AtMostSixteen) {
  const RatingRange range = rangeOf(culvert(12, 0, 0, 0, 0x1.4p-52));
  EXPECT_TRUE(sameBits(range.startElev, 1));
  EXPECT_TRUE(sameBits(range.endElev, 0x1.0000000000013p+0));
  std::vector<double> expected;
  for (int k = 0; k < 16; ++k) {
    expected.push_back(1 + k * 0x1p-52);
  }
  expectSameHeadwaters(headwaters(range), expected);
  EXPECT_EQ(kMaxRatingRows, 16);
}

// Keeps its own copy of the range.
TEST(Sweep, KeepsItsOwnRange) {
  RatingRange range = rangeOf(culvert(24, 100, 101, 0, 0.0625));
  RatingSweep sweep(range);
  range = RatingRange{0, 0, 1};
  std::vector<double> rated;
  while (const std::optional<double> headwater = sweep.next()) {
    rated.push_back(*headwater);
  }
  ASSERT_EQ(rated.size(), 16u);
  EXPECT_TRUE(sameBits(rated.front(), 103));
  EXPECT_TRUE(sameBits(rated.back(), 103.9375));
}

TEST(Sweep, StaysFinishedOnceOver) {
  RatingSweep sweep(rangeOf(culvert(12, 0, 0, 0, 0.1)));
  int rated = 0;
  while (sweep.next()) {
    ++rated;
  }
  EXPECT_EQ(rated, 15);
  EXPECT_FALSE(sweep.next());
  EXPECT_FALSE(sweep.next());
}

// A crown cannot overflow through derivePipeSection (the area overflows first), so the section is
// given directly here.
TEST(Range, BeyondLargestDoubleFaults) {
  struct Case {
    CulvertInput input;
    double diameterFt;
    const char* report;
  };
  const Case cases[] = {
      {culvert(0, 1.7976931348623157e308, 0, 0, 1), 1e300,
       "arithmetic fault: the outlet crown 1.7976931348623157e+308 + 1e+300 ft is too large "
       "(result too large for a double)"},
      {culvert(0, 0, 1.7976931348623157e308, 0, 1), 1e300,
       "arithmetic fault: the inlet crown 1.7976931348623157e+308 + 1e+300 ft is too large "
       "(result too large for a double)"},
      {culvert(0, 0, 0, 0, 1.2e307), 1,
       "arithmetic fault: elevation increment 1.2e+307 takes the headwater range beyond any "
       "elevation (result too large for a double)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    PipeSection section;
    section.diameterFt = c.diameterFt;
    try {
      deriveRatingRange(c.input, section);
      ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
      EXPECT_STREQ(fault.what(), c.report);
      EXPECT_EQ(fault.kind(), "result too large for a double");
    }
  }
}

}  // namespace
}  // namespace culverts
